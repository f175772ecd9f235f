#pragma once
#include <cstdint>
#include <string>

#include "server/AnalyticsReport.h"

namespace server {

// Fills each theme's simulated return in `report` with slotsim's Monte Carlo of the whole game
// (`spins` paid spins at the theme's smallest bet, seed 1, one thread), from the slot data in
// `assetsDir` (empty: the source tree's). Throws std::runtime_error when the data cannot be read.
void FillSimulatedReturns(AnalyticsReport& report, std::int64_t spins,
                          const std::string& assetsDir = "");

}  // namespace server
