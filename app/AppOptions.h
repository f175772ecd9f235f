#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// What lumora-mini was started with.
struct AppOptions {
  bool headless = false;
  std::string dataDir;           // --data-dir DIR
  std::optional<uint64_t> seed;  // --seed N
  std::string backendUrl;        // --backend URL (kept for the backend client)
  std::string autoplay;          // --autoplay FILE
  std::string screenshot;        // --screenshot PATH
  int fps = 60;                  // --fps N
  std::string assetsDir;         // --assets DIR
  std::string scene;             // --scene NAME: start there instead of "Init" (development)
  bool log = false;              // --log: keep the log output on
  bool dev = false;              // --dev: the developer panel over the game (F12 toggles it)
  std::string cheatGrid;         // --cheat-grid "R0;R1;R2": the slot stops on these rows
  std::string cheatExtra;        // --cheat-extra CODE: the extra reel stops on this code
  std::string devSignIn;         // --dev-signin NAME: sign in as a developer's stand-in Google user
  bool help = false;

  // Reads the command line; nothing, with `error` set to one line, when it is wrong.
  static std::optional<AppOptions> Parse(const std::vector<std::string>& args, std::string& error);
  // The generator's seed: --seed, else a fresh one, so that starts without it never replay the
  // same spins.
  uint64_t StartSeed() const;
  // The flags, one per line, for --help.
  static std::string Usage();
};
