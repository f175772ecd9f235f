#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "tools/slotsim/Theme.h"

namespace Game::Slotsim {

// Readers of the options run and exact share; each throws UsageError with one clear line.

// "fp", "bh", "gk" or "all".
std::vector<const ThemeSpec*> ParseThemes(const std::string& key);
// A whole number of at least `min` for option --name.
int64_t ParseInteger(const std::string& name, const std::string& text, int64_t min);
// A bet per line of `theme`: a bet step, "min" (the first) or "max" (the largest).
int32_t ParseBet(const std::string& text, const ThemeMath& theme);
// --threads: a count of at least 1; absent means every core.
int ParseThreads(const std::string* text);

}  // namespace Game::Slotsim
