#pragma once
// Runs the slotsim binary and captures its streams and exit status.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace Game::Slotsim::Testing {

struct CliRun {
  int status;
  std::string out;
  std::string err;
};

inline std::string Slurp(const std::filesystem::path& p) {
  std::ifstream f(p);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

// A path under the temporary folder unique to this process and test.
inline std::filesystem::path TempPath(const std::string& what) {
  std::string tag = std::to_string(::getpid()) + "_" +
                    testing::UnitTest::GetInstance()->current_test_info()->name() + "_" + what;
  std::replace(tag.begin(), tag.end(), '/', '_');
  return std::filesystem::temp_directory_path() / ("slotsim_" + tag);
}

// Runs slotsim with `args` (already shell-quoted).
inline CliRun Slotsim(const std::string& args) {
  const auto out = TempPath("out");
  const auto err = TempPath("err");
  const std::string cmd = std::string("'") + SLOTSIM_BINARY + "' " + args + " >'" + out.string() +
                          "' 2>'" + err.string() + "'";
  const int raw = std::system(cmd.c_str());
  CliRun r{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, Slurp(out), Slurp(err)};
  std::filesystem::remove(out);
  std::filesystem::remove(err);
  return r;
}

}  // namespace Game::Slotsim::Testing
