#include "app/AppOptions.h"

#include <gtest/gtest.h>

namespace {

AppOptions ParseOrFail(const std::vector<std::string>& args) {
  std::string error;
  auto options = AppOptions::Parse(args, error);
  EXPECT_TRUE(options) << error;
  return options.value_or(AppOptions{});
}

TEST(AppOptionsTest, StartSeedIsTheGivenSeedElseFreshOnEveryStart) {
  EXPECT_EQ(ParseOrFail({"--seed", "7"}).StartSeed(), 7u);
  // Two starts without --seed must not replay the same spins.
  EXPECT_NE(ParseOrFail({}).StartSeed(), ParseOrFail({}).StartSeed());
}

}  // namespace
