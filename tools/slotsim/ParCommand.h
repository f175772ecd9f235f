#pragma once
#include <iosfwd>
#include <string>
#include <vector>

namespace Game::Slotsim {

// `slotsim par --theme fp|bh|gk [--bet B|min|max] --out DIR [--spins N] [--seed S]
// [--threads T] [--simulate-options] [--assets DIR] [--quiet]`: writes the theme's PAR sheet
// (Markdown and CSV) into DIR and prints where. FiestaParade's options are enumerated exactly
// (about a minute) unless --simulate-options leaves them to the simulation. Progress goes to `err`.
// Throws UsageError for bad arguments.
int RunPar(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace Game::Slotsim
