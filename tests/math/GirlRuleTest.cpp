#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/math/GirlRule.h"

namespace Game::Math {
namespace {

constexpr int32_t WILD = 1, GREEN = 2, PINK = 3, X = 4;

// A line result of `code` over `rows` with the cells' `symbols`.
LineResult Line(int32_t code, std::vector<int32_t> rows, std::vector<int32_t> symbols) {
  LineResult r;
  r.symbolCode = code;
  r.line = 0;
  r.count = static_cast<int32_t>(rows.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    r.payLine[i] = rows[i];
    r.paylineSymbols[i] = symbols[i];
  }
  return r;
}

std::string Describe(const GirlAnimation& a) {
  static const char* kTypes[] = {"Single", "Full", "Top_Middle", "Middle_Bottom"};
  return std::to_string(a.reel) + ":" + std::to_string(a.row) + " " +
         kTypes[static_cast<int>(a.type)] + (a.girl == GirlType::Green ? " green " : " pink ") +
         std::to_string(a.order);
}

struct GirlCase {
  const char* name;
  std::vector<LineResult> results;
  std::vector<std::string> animations;   // reel:row type girl order
  std::vector<uint32_t> removed;         // per result, positions taken out of the line
};

class GirlRuleTest : public testing::TestWithParam<GirlCase> {};

TEST_P(GirlRuleTest, EachReelGetsTheFirstRuleThatFits) {
  const GirlRule rule(GREEN, PINK);
  const auto& c = GetParam();
  std::vector<uint32_t> removed(c.results.size(), 0xffu);
  std::array<GirlAnimation, GirlRule::kMaxAnimations> out;
  const int n = rule.CheckForFullGirlAnimation(c.results, removed, out);
  std::vector<std::string> got;
  for (int i = 0; i < n; ++i) got.push_back(Describe(out[i]));
  EXPECT_EQ(got, c.animations);
  EXPECT_EQ(removed, c.removed);
}

// Reel 0 is where the stacks are; other reels carry plain girls on the same lines.
INSTANTIATE_TEST_SUITE_P(
    Reels, GirlRuleTest,
    testing::Values(
        GirlCase{"no_girl_line", {Line(X, {1, 1, 1}, {X, X, X})}, {}, {0}},
        GirlCase{"full_green_reel",
                 {Line(GREEN, {0, 0, 0}, {GREEN, GREEN, GREEN}),
                  Line(GREEN, {1, 1, 1}, {GREEN, WILD, GREEN}),
                  Line(GREEN, {2, 2, 2}, {GREEN, GREEN, GREEN})},
                 {"0:1 Full green 9", "1:0 Single green 8", "1:2 Single green 10",
                  "2:1 Full green 9"},
                 {0b111, 0b101, 0b111}},
        // Top and middle green, bottom pink: one Top_Middle and the pink cell stays still.
        GirlCase{"top_middle_green_over_pink",
                 {Line(GREEN, {0, 0, 0}, {GREEN, X, GREEN}), Line(GREEN, {1, 1, 1}, {GREEN, X, GREEN}),
                  Line(PINK, {2, 2, 2}, {PINK, X, PINK})},
                 {"0:0 Top_Middle green 8", "2:0 Top_Middle green 8"},
                 {0b101, 0b101, 0b101}},
        GirlCase{"middle_bottom_green",
                 {Line(GREEN, {1, 0, 1}, {GREEN, GREEN, GREEN}),
                  Line(GREEN, {2, 1, 2}, {GREEN, GREEN, GREEN})},
                 {"0:2 Middle_Bottom green 10", "1:0 Top_Middle green 8",
                  "2:2 Middle_Bottom green 10"},
                 {0b111, 0b111}},
        GirlCase{"top_and_bottom_only_are_singles",
                 {Line(PINK, {0, 0, 0}, {PINK, PINK, PINK}), Line(GREEN, {2, 2, 2}, {GREEN, GREEN, GREEN})},
                 {"0:0 Single pink 8", "0:2 Single green 10", "1:0 Single pink 8",
                  "1:2 Single green 10", "2:0 Single pink 8", "2:2 Single green 10"},
                 {0b111, 0b111}},
        // A girl on a wild line (or any other line) is not the rule's.
        GirlCase{"girl_on_a_wild_line",
                 {Line(WILD, {0, 0, 0}, {WILD, WILD, WILD}), Line(X, {1, 1, 1}, {GREEN, X, X})},
                 {},
                 {0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Game::Math
