#pragma once
#include <iosfwd>
#include <string>
#include <vector>

namespace Game::Slotsim {

// `slotsim run --theme fp|bh|gk|all [--spins N] [--threads T] [--seed S] [--bet B|min|max]
// [--fp-option 0|1|2|mystery|K] [--json FILE] [--report DIR] [--assets DIR] [--quiet]`:
// plays the whole game at a fixed bet and prints its figures; the progress bar goes to `err`.
// Returns the exit status; throws UsageError for bad arguments.
int RunRun(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace Game::Slotsim
