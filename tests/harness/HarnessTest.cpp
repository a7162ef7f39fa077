#include "tests/harness/Harness.h"

#include <gtest/gtest.h>

TEST(Harness, Smoke) {
    harness::Options o;
    o.program = HARNESS_PROBE;
    o.args = {"--frames=5"};
    harness::Result r = harness::run(o);
    EXPECT_EQ(r.exit_code, 0) << r.err;
}
