/*
 * Sorts the arguments into flags and name/value pairs against two sets of known names, throwing
 * UsageError at the first fault, and then answers lookups from the stored result.
 */
#include "tools/slotsim/Args.h"

namespace Game::Slotsim {

Args::Args(const std::vector<std::string>& argv, const std::set<std::string>& valued,
           const std::set<std::string>& flags) {
  for (size_t i = 0; i < argv.size(); ++i) {
    const std::string& a = argv[i];
    if (a.rfind("--", 0) != 0) throw UsageError("unexpected argument \"" + a + "\"");
    const std::string name = a.substr(2);
    // Flags are looked up first, so a name in both sets takes no value.
    if (flags.contains(name)) {
      if (!flags_.insert(name).second) throw UsageError("option " + a + " given twice");
    } else if (valued.contains(name)) {
      if (i + 1 >= argv.size()) throw UsageError("option " + a + " needs a value");
      // The next argument is taken as it stands, even when it starts with "--".
      if (!values_.emplace(name, argv[++i]).second)
        throw UsageError("option " + a + " given twice");
    } else {
      throw UsageError("unknown option " + a);
    }
  }
}

std::optional<std::string> Args::Value(const std::string& name) const {
  const auto it = values_.find(name);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

std::string Args::Required(const std::string& name) const {
  auto v = Value(name);
  if (!v) throw UsageError("missing --" + name);
  return *v;
}

}  // namespace Game::Slotsim
