/*
 * Checks the E2::util string helpers, mostly with tables of inputs and expected results that
 * include empty strings and extreme values.
 */
#include <gtest/gtest.h>

#include <iomanip>
#include <memory>
#include <sstream>

#include "engine/platform/StringUtil.h"

namespace {

using namespace E2::util;

TEST(StringUtil, StartsAndEndsWith) {
    // An empty part matches any string at both ends, even an empty one; a part longer than the
    // string matches at neither.
    const struct {
        const char *s, *part;
        bool starts, ends;
    } cases[] = {
        {"abc", "ab", true, false},  {"abc", "bc", false, true}, {"abc", "abc", true, true},
        {"ab", "abc", false, false}, {"abc", "", true, true},    {"", "", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.s) + "/" + c.part);
        EXPECT_EQ(starts_with(c.s, c.part), c.starts);
        EXPECT_EQ(ends_with(c.s, c.part), c.ends);
    }
}

TEST(StringUtil, EqualsIgnoreCase) {
    EXPECT_TRUE(equals_ignore_case("Abc", "aBC"));
    EXPECT_FALSE(equals_ignore_case("abc", "abcd"));
    EXPECT_FALSE(equals_ignore_case("abc", "abd"));
    EXPECT_TRUE(equals_ignore_case("", ""));
}

TEST(StringUtil, ToNewCstrCopiesWithTerminator) {
    const std::string s("a\0b", 3);
    std::unique_ptr<char[]> c(to_new_cstr(s));
    // Compares four bytes, the three of the string and the terminator. A copy that stopped at the
    // embedded zero would lose the b.
    EXPECT_EQ(std::string(c.get(), 4), std::string("a\0b\0", 4));
    std::unique_ptr<char[]> empty(to_new_cstr(""));
    EXPECT_EQ(empty[0], '\0');
}

TEST(StringUtil, Durations) {
    // Milliseconds are cut off, not rounded, and hours may grow past two digits. The largest
    // 32-bit value is 4294967 whole seconds: 1193 hours, 2 minutes and 47 seconds.
    const struct {
        unsigned ms;
        const char* text;
    } cases[] = {{0, "00:00:00"},       {999, "00:00:00"},        {3723000, "01:02:03"},
                 {3599999, "00:59:59"}, {360000000, "100:00:00"}, {4294967295u, "1193:02:47"}};
    for (const auto& c : cases) {
        EXPECT_EQ(duration_to_string(c.ms), c.text) << c.ms;
        std::ostringstream out;
        // Zero padding needs a fill of its own, so a different one is set first; the 7 printed
        // afterwards shows whether it came back.
        out << std::setfill('*');
        print_duration(out, c.ms) << std::setw(3) << 7;
        EXPECT_EQ(out.str(), std::string(c.text) + "**7") << "the stream's fill is kept";
    }
}

TEST(StringUtil, MakeVector) {
    using V = std::vector<std::string>;
    EXPECT_EQ(make_vector("a"), V({"a"}));
    EXPECT_EQ(make_vector("a", "b"), V({"a", "b"}));
    EXPECT_EQ(make_vector("a", "b", "c"), V({"a", "b", "c"}));
    EXPECT_EQ(make_vector("a", "b", "c", "d"), V({"a", "b", "c", "d"}));
}

}  // namespace
