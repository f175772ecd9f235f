#pragma once
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace Game::Slotsim {

// A fault in how slotsim was called; reported as one line with exit status 2.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Options of one subcommand: "--name value" pairs and bare "--flag"s, each known in advance.
class Args {
 public:
  // Throws UsageError for an unknown option, a missing value or a repeated option.
  Args(const std::vector<std::string>& argv, const std::set<std::string>& valued,
       const std::set<std::string>& flags);

  // Value of --name, if given.
  std::optional<std::string> Value(const std::string& name) const;
  // Value of --name; UsageError when absent.
  std::string Required(const std::string& name) const;
  // True when --name was given.
  bool Flag(const std::string& name) const { return flags_.contains(name); }

 private:
  std::map<std::string, std::string> values_;
  std::set<std::string> flags_;
};

}  // namespace Game::Slotsim
