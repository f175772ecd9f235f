#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace Game::Slotsim {

struct ScenePlayOptions {
  std::string scene;      // "FiestaParade", "BrewHaul", "GrillKing"
  int64_t spins = 2000;   // paid spins
  uint64_t seed = 1;
  int32_t bet = 0;        // bet per line to play at; 0: the scene's first bet
  double frameSeconds = 1.0 / 30.0;
  int64_t startBalance = 1'000'000'000'000;
};

// What the game paid, read from the wallet.
struct ScenePlayResult {
  int64_t spins = 0;          // paid spins played
  int64_t freeSpinRuns = 0;   // free-spin features entered
  int64_t stakeGC = 0;        // GC taken per paid spin
  int64_t staked = 0;         // GC taken by the paid spins
  int64_t paid = 0;           // GC the wallet gained back (wins, features, jackpots)
  double sumSquares = 0;      // sum over rounds of (round win / stake)^2
  double gameSeconds = 0;     // game time played
  double ReturnToPlayer() const { return staked ? static_cast<double>(paid) / staked : 0; }
  // Half width of the 95 % interval of the return, from the rounds' spread.
  double HalfWidth95() const;
};

// Called with the paid spins done so far.
using ScenePlayProgress = std::function<void(int64_t done, int64_t total)>;

// Plays a theme scene headless the way a player would: a wallet with `startBalance` GC, the
// bet chosen with the control panel's bet button, auto-spin runs started from the control panel,
// and every popup, intro or choice answered by tapping one of its buttons at random. Game time
// is fast-forwarded. Throws std::runtime_error when the scene is unknown or stops answering.
ScenePlayResult PlayScene(const ScenePlayOptions& options, const ScenePlayProgress& progress = {});

}  // namespace Game::Slotsim
