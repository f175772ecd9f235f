/*
 * Runs the slotsim command line with bad ingame arguments and checks how each is refused. Every
 * row goes through the same test, which expects exit status 2, nothing in the normal output and
 * one line of error text that contains the row's message.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/slotsim/CliRun.h"

namespace {

using Game::Slotsim::Testing::CliRun;
using Game::Slotsim::Testing::Slotsim;

struct BadCase {
  // Becomes part of the gtest name, so it must be unique and hold only letters, digits and
  // underscores.
  const char* name;
  const char* args;
  const char* message;
};

class IngameBadArgumentsTest : public testing::TestWithParam<BadCase> {};

TEST_P(IngameBadArgumentsTest, OneClearLineAndStatusTwo) {
  const CliRun r = Slotsim(GetParam().args);
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  EXPECT_NE(r.err.find(GetParam().message), std::string::npos) << r.err;
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, IngameBadArgumentsTest,
    testing::Values(
        BadCase{"unknown_theme", "ingame --theme zz --spins 10", "unknown theme \"zz\""},
        BadCase{"every_theme", "ingame --theme all --spins 10", "one theme at a time"},
        BadCase{"bet_not_a_step", "ingame --theme gk --bet 7 --spins 10",
                "bet \"7\" is not a bet step of gk"},
        BadCase{"zero_spins", "ingame --theme fp --spins 0", "--spins must be at least 1"},
        BadCase{"no_theme", "ingame --spins 10", "--theme"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
