/*
 * Turns option text into checked values for the commands: themes, whole numbers, a bet step and a
 * thread count. Text that does not parse in full ends in a UsageError quoting it, so callers get a
 * usable value or an exception.
 */
#include "tools/slotsim/CommandArgs.h"

#include <algorithm>
#include <charconv>
#include <thread>

#include "tools/slotsim/Args.h"

namespace Game::Slotsim {

std::vector<const ThemeSpec*> ParseThemes(const std::string& key) {
  if (key == "all") return AllThemes();
  if (const ThemeSpec* spec = FindTheme(key)) return {spec};
  throw UsageError("unknown theme \"" + key + "\" (fp, bh, gk or all)");
}

int64_t ParseInteger(const std::string& name, const std::string& text, int64_t min) {
  int64_t value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // from_chars stops at the first character it cannot use, so `ptr != end` is what rejects "12x".
  // It skips no leading space and takes no plus sign.
  if (text.empty() || ec != std::errc() || ptr != end) {
    throw UsageError("--" + name + " needs a whole number, not \"" + text + "\"");
  }
  if (value < min) {
    throw UsageError("--" + name + " must be at least " + std::to_string(min) + ", not " + text);
  }
  return value;
}

int32_t ParseBet(const std::string& text, const ThemeMath& theme) {
  const std::string key(theme.spec->key);
  if (text == "min") return theme.bets.front();
  if (text == "max") return *std::max_element(theme.bets.begin(), theme.bets.end());
  int64_t bet = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, bet);
  std::string steps;
  for (int32_t b : theme.bets) steps += (steps.empty() ? "" : ", ") + std::to_string(b);
  // The narrowing cast could turn a huge number into a real step (4294967297 becomes 1), so the
  // uncast value is compared as well.
  if (text.empty() || ec != std::errc() || ptr != end || !theme.HasBet(static_cast<int32_t>(bet)) ||
      bet != static_cast<int32_t>(bet)) {
    throw UsageError("bet \"" + text + "\" is not a bet step of " + key + " (" + steps +
                     ", min or max)");
  }
  return static_cast<int32_t>(bet);
}

int ParseThreads(const std::string* text) {
  // hardware_concurrency may return 0 when the count is unknown, hence the floor of 1.
  if (!text) return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  return static_cast<int>(ParseInteger("threads", *text, 1));
}

}  // namespace Game::Slotsim
