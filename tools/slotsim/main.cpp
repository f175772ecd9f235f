// slotsim: checks what the slots pay, on the same math the game runs.
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "game/slot_engine/data/SlotAssets.h"
#include "tools/slotsim/Args.h"
#include "tools/slotsim/EvalCommand.h"
#include "tools/slotsim/ExactCommand.h"
#include "tools/slotsim/IngameCommand.h"
#include "tools/slotsim/ParCommand.h"
#include "tools/slotsim/RunCommand.h"

namespace {
using Game::Slotsim::UsageError;

// One row of the subcommand table. `run` gets the arguments that follow the subcommand's name, and
// what it returns becomes the exit status of the process.
struct Command {
  std::string_view name;
  std::string_view summary;
  int (*run)(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
};

// Adapts RunEval, which takes no error stream, to the signature that Command::run expects.
int Eval(const std::vector<std::string>& args, std::ostream& out, std::ostream&) {
  return Game::Slotsim::RunEval(args, out);
}

// Subcommands.
constexpr Command kCommands[] = {
    {"eval", "eval --theme fp|bh|gk --grid \"R0;R1;R2\" [--free-spins] [--bet B] [--assets DIR]",
     Eval},
    {"run",
     "run --theme fp|bh|gk|all [--spins N] [--threads T] [--seed S] [--bet B|min|max]\n"
     "        [--fp-option 0|1|2|mystery|K] [--json FILE] [--report DIR] [--assets DIR] [--quiet]",
     Game::Slotsim::RunRun},
    {"exact",
     "exact --theme fp|bh|gk|all [--bet B|min|max] [--threads T] [--feature] [--json FILE]\n"
     "        [--assets DIR] [--quiet]",
     Game::Slotsim::RunExact},
    {"ingame",
     "ingame --theme fp|bh|gk [--spins N] [--seed S] [--bet B|min|max] [--run-spins M]\n"
     "        [--threads T] [--json FILE] [--assets DIR] [--quiet]",
     Game::Slotsim::RunIngame},
    {"par",
     "par --theme fp|bh|gk [--bet B|min|max] --out DIR [--spins N] [--seed S] [--threads T]\n"
     "        [--simulate-options] [--assets DIR] [--quiet]",
     Game::Slotsim::RunPar},
};

// The caller picks the stream: standard output when help was asked for, standard error when the
// command is missing.
void PrintUsage(std::ostream& out) {
  out << "usage: slotsim COMMAND [options]\n";
  for (const auto& c : kCommands) out << "  slotsim " << c.summary << "\n";
}
}  // namespace

// Finds the subcommand by exact name and turns its outcome into an exit status: 2 for a missing or
// unknown command, a usage error or a bad asset, 1 for other standard exceptions, and otherwise
// whatever the command returns.
int main(int argc, char** argv) {
  if (argc < 2) {
    PrintUsage(std::cerr);
    return 2;
  }
  const std::string_view name = argv[1];
  if (name == "--help" || name == "help") {
    PrintUsage(std::cout);
    return 0;
  }
  // argc is at least 2 here, so the range is valid; with exactly 2 it is empty.
  const std::vector<std::string> args(argv + 2, argv + argc);
  for (const auto& c : kCommands) {
    if (c.name != name) continue;
    try {
      return c.run(args, std::cout, std::cerr);
    } catch (const UsageError& e) {
      std::cerr << "slotsim " << name << ": " << e.what() << "\n";
      return 2;
    } catch (const Game::SlotEngine::AssetError& e) {
      std::cerr << "slotsim " << name << ": bad asset: " << e.what() << "\n";
      return 2;
    } catch (const std::exception& e) {
      // Handlers are tried in order, so this general one has to come after the two specific ones.
      std::cerr << "slotsim " << name << ": " << e.what() << "\n";
      return 1;
    }
  }
  std::cerr << "slotsim: unknown command \"" << name << "\" (try slotsim --help)\n";
  return 2;
}
