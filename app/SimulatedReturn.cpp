/*
 * Works out a slot's return by simulation without holding up the caller. Get answers from the map
 * under the mutex, or starts one worker if none is running and returns nothing, so the caller asks
 * again later. The worker stores its result, or the error, and then clears busy_.
 */
#include "app/SimulatedReturn.h"

#include <exception>

#include "game/slot_engine/data/SlotAssets.h"
#include "tools/slotsim/DefaultAssets.h"
#include "tools/slotsim/Figures.h"
#include "tools/slotsim/Simulation.h"
#include "tools/slotsim/Theme.h"

namespace {

const char* KeyOf(const std::string& slot) {
  if (slot == "FiestaParade") return "fp";
  if (slot == "BrewHaul") return "bh";
  if (slot == "GrillKing") return "gk";
  return nullptr;
}

}  // namespace

SimulatedReturn::~SimulatedReturn() {
  // Waits for a running simulation to end, since destroying a joinable std::thread terminates the
  // program.
  if (worker_.joinable()) worker_.join();
}

std::optional<SimulatedReturn::Figure> SimulatedReturn::Get(const std::string& slot, int32_t bet) {
  {
    std::lock_guard lock(mutex_);
    if (auto it = known_.find({slot, bet}); it != known_.end()) return it->second;
  }
  const char* key = KeyOf(slot);
  if (!key || bet <= 0 || busy_) return std::nullopt;
  // A finished worker stays joinable, and assigning over it would terminate the program.
  if (worker_.joinable()) worker_.join();
  busy_ = true;
  worker_ = std::thread([this, slot, bet, key] {
    try {
      using namespace Game::Slotsim;
      const Game::SlotEngine::SlotAssets assets(kDefaultAssetsDir);
      const ThemeMath math = LoadThemeMath(assets, *FindTheme(key));
      RunOptions run;
      run.spins = kSpins;
      run.threads = 1;
      run.seed = 20261230;
      run.bet = bet;
      const Figures figures = ComputeFigures(RunSimulation(math, run));
      std::lock_guard lock(mutex_);
      known_[{slot, bet}] = {figures.totalReturn.value, figures.totalReturn.halfWidth};
    } catch (const std::exception& e) {
      std::lock_guard lock(mutex_);
      error_ = e.what();
      // A half-width of -1 marks failure; being stored, it also stops a retry.
      known_[{slot, bet}] = {0, -1};
    }
    busy_ = false;
  });
  return std::nullopt;
}

std::string SimulatedReturn::LastError() {
  std::lock_guard lock(mutex_);
  return error_;
}
