#pragma once
#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>

// slotsim's simulated return of a slot at a bet, worked out once per (slot, bet) on a thread of
// its own so the frame never waits: the figure the developer panel shows beside the session's.
class SimulatedReturn {
 public:
  static constexpr int64_t kSpins = 2'000'000;

  struct Figure {
    double value = 0;      // return to player, whole game (base and features)
    double halfWidth = 0;  // of its 95 % interval
  };

  ~SimulatedReturn();
  // The figure for `slot` ("FiestaParade", ...) at `bet` per line; starts working it out when
  // not known yet and nothing else is being worked out.
  std::optional<Figure> Get(const std::string& slot, int32_t bet);
  // The error of the last failed run, if any.
  std::string LastError();

 private:
  std::mutex mutex_;
  std::map<std::pair<std::string, int32_t>, Figure> known_;
  std::string error_;
  std::thread worker_;
  std::atomic<bool> busy_{false};
};
