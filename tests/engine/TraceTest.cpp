#include <gtest/gtest.h>

#include <filesystem>

#include "engine/platform/Trace.h"
#include "tests/engine/TempDir.h"

namespace {

// The trace file is opened once per process, relative to the working
// folder, so the whole story is told in one test.
TEST(Trace, WritesNothingUntilTheFileOpensThenAppendsLines) {
    ASSERT_FALSE(trace_stream().is_open()) << "nothing else in this process may trace";
    const std::filesystem::path cwd = std::filesystem::current_path();
    test::TempDir blocked, open;

    // A folder in the file's place keeps the log from opening.
    std::filesystem::create_directory(blocked / "e2_trace.txt");
    std::filesystem::current_path(blocked.path());
    trace("lost");
    { TraceScope scope("lost scope"); }
    EXPECT_FALSE(trace_stream().good());
    EXPECT_TRUE(std::filesystem::is_empty(blocked / "e2_trace.txt"));

    test::write_file(open / "e2_trace.txt", "earlier\n");
    std::filesystem::current_path(open.path());
    {
        TraceScope scope("frame");
        trace("tick");
        trace("count", 4000000000u);
    }
    std::filesystem::current_path(cwd);
    EXPECT_TRUE(trace_stream().good());
    EXPECT_EQ(test::read_file(open / "e2_trace.txt"),
              "earlier\n+frame\ntick\ncount:4000000000\n-frame\n");
}

}  // namespace
