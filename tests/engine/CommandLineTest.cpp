/*
 * Checks how program arguments become settings, with complaints written to a stream instead of
 * stopping the program. The parse helper builds an argument array as main would receive it and
 * returns the settings together with the error text, so a test can tell a quiet default from a
 * rejected value.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/frame/CommandLine.h"

namespace {

struct Parsed {
    CommandLine cl;
    std::string err;
};

Parsed parse(std::vector<std::string> args) {
    args.insert(args.begin(), "lumivane-tarsel");
    std::vector<char*> argv;
    // The pointers are taken after the program name is inserted, because the insertion may move
    // the strings.
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::ostringstream err;
    Parsed p{parse_command_line(static_cast<int>(args.size()), argv.data(), err), ""};
    p.err = err.str();
    return p;
}

TEST(CommandLine, DefaultsWithNoArguments) {
    const Parsed p = parse({});
    EXPECT_FALSE(p.cl.windowed);
    EXPECT_FALSE(p.cl.fullscreen);
    EXPECT_FALSE(p.cl.mark_dirty_rects);
    EXPECT_EQ(p.cl.grid_cells, 8u);
    EXPECT_FALSE(p.cl.no_audio);
    EXPECT_FALSE(p.cl.no_parachute);
    EXPECT_FALSE(p.cl.profiling);
    EXPECT_EQ(p.err, "");
}

TEST(CommandLine, EveryFlag) {
    const Parsed p =
        parse({"-w", "-f", "-R", "-A", "-P", "-m", "-d", "-h", "-p", "-G", "800x600x32"});
    EXPECT_TRUE(p.cl.windowed);
    EXPECT_TRUE(p.cl.fullscreen);
    EXPECT_TRUE(p.cl.mark_dirty_rects);
    EXPECT_TRUE(p.cl.no_audio);
    EXPECT_TRUE(p.cl.no_parachute);
    EXPECT_TRUE(p.cl.profiling);
    // Letters that set none of the fields checked above must still be accepted without a message.
    EXPECT_EQ(p.err, "");
}

TEST(CommandLine, GridCountsInEveryBase) {
    const struct {
        const char* arg;
        unsigned cells;
    } cases[] = {
        {"4", 4}, {"0x10", 16}, {"010", 8}, {"1", 1}, {"256", 256}, {"32", 32},
    };
    for (const auto& c : cases) {
        const Parsed p = parse({"-r", c.arg});
        EXPECT_EQ(p.cl.grid_cells, c.cells) << c.arg;
        // The empty error text matters for "010": read as octal it is 8, which is also the default
        // a rejected value would give.
        EXPECT_EQ(p.err, "") << c.arg;
    }
}

TEST(CommandLine, BadGridCountsAreReportedAndGiveTheDefault) {
    for (const char* arg :
         {"0", "-4", "3", "5", "512", "1024", "4x", "", "many", "99999999999999999999"}) {
        const Parsed p = parse({"-r", arg});
        EXPECT_EQ(p.cl.grid_cells, 8u) << arg;
        EXPECT_NE(p.err.find("-r"), std::string::npos) << arg;
    }
}

TEST(CommandLine, UnknownLettersAreReportedAndIgnored) {
    const Parsed p = parse({"-x", "-w"});
    EXPECT_TRUE(p.cl.windowed);
    EXPECT_NE(p.err.find("'x'"), std::string::npos);
}

TEST(CommandLine, MissingArgumentIsReported) {
    const Parsed p = parse({"-r"});
    EXPECT_EQ(p.cl.grid_cells, 8u);
    EXPECT_NE(p.err.find("'r'"), std::string::npos);
}

TEST(CommandLine, ParsingStopsAtTheFirstNonOption) {
    const Parsed p = parse({"-w", "file", "-f", "-A"});
    EXPECT_TRUE(p.cl.windowed);
    EXPECT_FALSE(p.cl.fullscreen);
    EXPECT_FALSE(p.cl.no_audio);
}

TEST(CommandLine, RepeatedParsesStartAfresh) {
    // A second parse must read its arguments from the start again, and the third shows that an
    // earlier flag does not linger.
    EXPECT_TRUE(parse({"-A"}).cl.no_audio);
    EXPECT_TRUE(parse({"-A"}).cl.no_audio);
    EXPECT_FALSE(parse({}).cl.no_audio);
}

}  // namespace
