#pragma once
#include <iosfwd>
#include <string>
#include <vector>

#include "game/math/Grid.h"
#include "tools/slotsim/Theme.h"

namespace Game::Slotsim {

// `slotsim eval --theme fp|bh|gk --grid "R0;R1;R2" [--free-spins] [--bet B] [--assets DIR]`:
// evaluates one grid as the theme's game does and prints its results and its win at bet B per
// line (default the smallest) as JSON. Returns the exit status;
// throws UsageError for bad input.
int RunEval(const std::vector<std::string>& args, std::ostream& out);

// Parses "R0;R1;R2" (rows from the top, comma-separated code names) into a grid of the theme's
// shape with the symbol table's wild values. Throws UsageError naming the fault.
Game::Math::Grid ParseGrid(const ThemeMath& theme, const std::string& text);

}  // namespace Game::Slotsim
