/*
 * Checks that amounts turn into grouped text and that shown text turns back into amounts. The
 * fixture collects error lines from the log, since the parser reports bad text by returning 0 and
 * logging, and 0 alone could also be a real amount.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/ui/CurrencyFormatter.h"

namespace Game::Utility {
namespace {

class CurrencyFormatterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetSink([this](engine::LogLevel level, std::string_view line) {
      if (level == engine::LogLevel::Error) errors.emplace_back(line);
    });
  }
  // The sink captures this fixture, so it must be replaced before the fixture is gone.
  void TearDown() override { engine::Log::SetSink({}); }
  std::vector<std::string> errors;
};

struct FormatCase {
  int64_t amount;
  const char* text;
};

TEST_F(CurrencyFormatterTest, FormatsWholeAmountsWithThousandsSeparators) {
  const FormatCase cases[] = {
      {0, "0"},
      {7, "7"},
      {999, "999"},
      {1000, "1,000"},
      {100000, "100,000"},
      {1234567, "1,234,567"},
      {-999, "-999"},
      {-2500, "-2,500"},
      {-1000000, "-1,000,000"},
      {std::numeric_limits<int64_t>::max(), "9,223,372,036,854,775,807"},
      {std::numeric_limits<int64_t>::min(), "-9,223,372,036,854,775,808"},
  };
  // Each amount goes both ways. The lowest int64_t matters most, because its magnitude is one more
  // than the highest positive value and plain negation would overflow.
  for (const auto& c : cases) {
    EXPECT_EQ(CurrencyFormatter::FormatCurrency(c.amount), c.text);
    EXPECT_EQ(CurrencyFormatter::ParseCurrency(c.text), c.amount) << "reads back: " << c.text;
  }
  EXPECT_TRUE(errors.empty());
}

struct ParseCase {
  const char* text;
  int64_t amount;
  bool valid;
};

TEST_F(CurrencyFormatterTest, ParsesShownTextsAndGivesZeroWithAnErrorLineOtherwise) {
  // Words and spaces around the number are ignored, one minus may lead or trail, and a fraction
  // passes only if it is zero. One above the int64_t maximum is refused, not wrapped.
  const ParseCase cases[] = {
      {"1,234,567", 1234567, true},
      {"GC 50,000", 50000, true},
      {"-1,000", -1000, true},
      {"1,000-", -1000, true},
      {"12.00", 12, true},
      {"12.", 12, true},
      {" 42 coins", 42, true},
      {"9,223,372,036,854,775,807", std::numeric_limits<int64_t>::max(), true},
      {"12.5", 0, false},
      {"", 0, false},
      {"GC", 0, false},
      {"-", 0, false},
      {".", 0, false},
      {"1.0.0", 0, false},
      {"--5", 0, false},
      {"-5-", 0, false},
      {"1-2", 0, false},
      {"9,223,372,036,854,775,808", 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("text \"") + c.text + "\"");
    // Without this, an error from an earlier case would fail the next valid one.
    errors.clear();
    EXPECT_EQ(CurrencyFormatter::ParseCurrency(c.text), c.amount);
    if (c.valid) {
      EXPECT_TRUE(errors.empty());
    } else {
      // Comparing the whole list requires exactly one error line, with the text as given.
      EXPECT_EQ(errors,
                (std::vector<std::string>{std::string("Invalid currency format: ") + c.text}));
    }
  }
}

}  // namespace
}  // namespace Game::Utility
