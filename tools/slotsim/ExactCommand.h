#pragma once
#include <iosfwd>
#include <string>
#include <vector>

namespace Game::Slotsim {

// `slotsim exact --theme fp|bh|gk|all [--bet B|min|max] [--threads T] [--feature] [--json FILE]
// [--assets DIR] [--quiet]`: the base game's return, hit frequency and scatter-trigger
// probability computed exactly, with what is enumerated and what is summed analytically. With
// --feature, what of the free-spin feature is exact too: FiestaParade's run value per option and
// GrillKing's burger odds. Progress goes to `err`. Throws UsageError for bad arguments.
int RunExact(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace Game::Slotsim
