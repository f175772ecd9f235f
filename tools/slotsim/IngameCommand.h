#pragma once
#include <iosfwd>
#include <string>
#include <vector>

namespace Game::Slotsim {

// `slotsim ingame --theme fp|bh|gk [--spins N] [--seed S] [--bet B|min|max] [--run-spins M]
// [--threads T] [--json FILE] [--assets DIR] [--quiet]`: plays the theme's real scene headless
// through its control panel and compares the return its wallet shows with `run`'s over M spins.
// Exit status 0 when they agree within the 95 % interval, 1 when they do not.
int RunIngame(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace Game::Slotsim
