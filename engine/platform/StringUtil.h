// Small string helpers of the engine.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace E2::util {

bool starts_with(const std::string& s, const std::string& prefix);
bool ends_with(const std::string& s, const std::string& suffix);
// A new NUL-terminated copy of s; the caller owns it (delete[]).
char* to_new_cstr(const std::string& s);
bool equals_ignore_case(const std::string& a, const std::string& b);
// Writes hh:mm:ss, each at least two digits; hours are not limited.
std::ostream& print_duration(std::ostream& out, unsigned milliseconds);
std::string duration_to_string(unsigned milliseconds);

std::vector<std::string> make_vector(const std::string& a);
std::vector<std::string> make_vector(const std::string& a, const std::string& b);
std::vector<std::string> make_vector(const std::string& a, const std::string& b,
                                     const std::string& c);
std::vector<std::string> make_vector(const std::string& a, const std::string& b,
                                     const std::string& c, const std::string& d);

}  // namespace E2::util
