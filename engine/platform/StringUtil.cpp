/*
 * Stateless helpers that compare strings, copy them to raw buffers, format durations and build
 * short vectors.
 */
#include "engine/platform/StringUtil.h"

#include <cctype>
#include <cstring>
#include <iomanip>
#include <sstream>

namespace E2::util {

bool starts_with(const std::string& s, const std::string& prefix) {
    return s.size() >= prefix.size() && s.compare(0, prefix.size(), prefix) == 0;
}

bool ends_with(const std::string& s, const std::string& suffix) {
    // The size test must come first: with a longer suffix the unsigned subtraction would wrap and
    // compare would throw.
    return s.size() >= suffix.size() &&
           s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

char* to_new_cstr(const std::string& s) {
    char* copy = new char[s.size() + 1];
    // The extra byte brings the terminator along; NULs inside s are copied too.
    std::memcpy(copy, s.c_str(), s.size() + 1);
    return copy;
}

bool equals_ignore_case(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (std::string::size_type i = 0; i < a.size(); ++i) {
        // The cast matters because toupper is undefined for negative char values other than EOF.
        if (std::toupper(static_cast<unsigned char>(a[i])) !=
            std::toupper(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

std::ostream& print_duration(std::ostream& out, unsigned milliseconds) {
    // Each unit is cut from what the larger one leaves, and part seconds are dropped: 3725999 ms
    // gives 1, 2 and 5, printed as 01:02:05.
    const unsigned hours = milliseconds / 3600000u;
    const unsigned minutes = (milliseconds % 3600000u) / 60000u;
    const unsigned seconds = (milliseconds % 60000u) / 1000u;
    // A stream keeps its fill character, unlike its width, so the caller's is put back afterwards.
    const char fill = out.fill('0');
    out << std::setw(2) << hours << ':' << std::setw(2) << minutes << ':' << std::setw(2)
        << seconds;
    out.fill(fill);
    return out;
}

std::string duration_to_string(unsigned milliseconds) {
    std::ostringstream out;
    print_duration(out, milliseconds);
    return out.str();
}

std::vector<std::string> make_vector(const std::string& a) { return {a}; }
std::vector<std::string> make_vector(const std::string& a, const std::string& b) { return {a, b}; }
std::vector<std::string> make_vector(const std::string& a, const std::string& b,
                                     const std::string& c) {
    return {a, b, c};
}
std::vector<std::string> make_vector(const std::string& a, const std::string& b,
                                     const std::string& c, const std::string& d) {
    return {a, b, c, d};
}

}  // namespace E2::util
