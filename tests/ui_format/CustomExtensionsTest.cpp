/*
 * Checks the clock text made from seconds, and a JSON round trip for a small struct.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/ui/CustomExtensions.h"

namespace Game::Utility {
namespace {

struct TimeCase {
  float seconds;
  const char* text;
};

// Whole hours are dropped and fractions are cut, not rounded: 7325 is 2 hours and 125 seconds,
// shown as "02 : 05", and 59.9 stays at "00 : 59".
TEST(CustomExtensionsTest, FormattedTimeShowsMinutesAndSecondsWithinTheHour) {
  const TimeCase cases[] = {
      {309, "05 : 09"},  {3605, "00 : 05"},  {0, "00 : 00"},       {59.9f, "00 : 59"},
      {60, "01 : 00"},   {600, "10 : 00"},   {3599.5f, "59 : 59"}, {3600, "00 : 00"},
      {7325, "02 : 05"}, {86399, "59 : 59"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CustomExtensions::GetFormattedTime(c.seconds), c.text) << c.seconds << " s";
}

struct Progress {
  int64_t gc = 0;
  int userLevel = 0;
  std::vector<int> days;
};
// Generates the conversion functions that the library finds through the type's namespace, so it
// must stay in the same namespace as the struct.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Progress, gc, userLevel, days)

TEST(CustomExtensionsTest, JsonUsesFieldNamesAndReadsBack) {
  // 5000000000 does not fit in 32 bits, so a narrowed field would show up here.
  const Progress p{5000000000, 7, {1, 2}};
  const std::string json = CustomExtensions::ToJson(p);
  // Parsed values are compared, so key order and spacing in the text do not matter.
  EXPECT_EQ(nlohmann::json::parse(json),
            nlohmann::json::parse(R"({"gc":5000000000,"userLevel":7,"days":[1,2]})"));
  const auto back = CustomExtensions::ToObject<Progress>(json);
  EXPECT_EQ(back.gc, p.gc);
  EXPECT_EQ(back.userLevel, p.userLevel);
  EXPECT_EQ(back.days, p.days);
}

}  // namespace
}  // namespace Game::Utility
