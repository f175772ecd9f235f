#pragma once
#include <cstdint>
#include <vector>

#include "tools/slotsim/BaseSpin.h"
#include "tools/slotsim/ExactBase.h"

namespace Game::Slotsim {

// One FiestaParade free-spin option, exact: its free spins are independent once its replacement
// is drawn, so a run is worth multiplier x return per free spin x expected spins, with
// E[spins] = 10 / (1 - 10 q) for a retrigger chance q (Wald's identity; the 1000-spin cap is
// left out).
struct FPOptionValue {
  int index = 0;
  int32_t multiplier = 0;
  double returnPerSpin = 0;
  double retrigger = 0;
  double spinsPerRun = 0;
  double runValue = 0;  // stakes per run
};

// Every option of FiestaParade, fixed ones first, then the mystery's outcomes. `progress` is
// called with each option's index before its enumeration and may return a progress callback.
std::vector<FPOptionValue> ExactFPOptions(
    const BaseSpin& spin, ExactOptions options,
    const std::function<ExactProgressFn(int index)>& progress = {});

// A feature run's value when each fixed option and the mystery are chosen 1 time in 4.
double FPRunValue(const ThemeMath& theme, const std::vector<FPOptionValue>& values);

}  // namespace Game::Slotsim
