#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "server/Store.h"

namespace server {

// The operator's figures over the stored analytics events of a period, computed in one pass
// over the events table (Store::ScanAnalyticsEvents). Days are UTC days.
//
// Players are devices (a guest's identity); a session is a (device, session id) pair, its
// length from its first to its last event. A slot theme's stakes and wins are the "Game"
// tokens_removed / tokens_added events (and its "Jackpot" tokens_added) of a device between
// that theme's game_ready (or play) events and the next theme's.
struct AnalyticsReport {
  struct Day {
    std::int64_t day = 0;  // days since 1970-01-01
    std::int64_t activePlayers = 0;
    std::int64_t newAccounts = 0;
    std::int64_t sessions = 0;  // sessions that began that day
    double averageSessionSeconds = 0;
  };
  struct Theme {
    std::string name;  // FiestaParade, BrewHaul, GrillKing
    std::int64_t spins = 0;
    std::int64_t staked = 0;
    std::int64_t won = 0;
    double ObservedReturn() const { return staked > 0 ? static_cast<double>(won) / staked : 0; }
    // What slotsim gives for the theme (filled by the caller): the return and its 95 % half-width.
    std::optional<double> simulatedReturn;
    double simulatedHalfWidth = 0;
  };
  struct Amount {
    std::int64_t events = 0;
    std::int64_t coins = 0;
  };

  std::optional<std::int64_t> fromDay, toDay;  // the period asked for, inclusive
  std::int64_t events = 0;
  std::int64_t players = 0;
  std::vector<Day> days;  // every day with events, in order
  std::int64_t sessions = 0;
  double averageSessionSeconds = 0;
  double medianSessionSeconds = 0;
  std::vector<Theme> themes;               // the three, in the lobby's order
  std::map<std::string, Amount> coinsIn;   // tokens_added by source
  std::map<std::string, Amount> coinsOut;  // tokens_removed by sink
  // The rewarded-video funnel (ad units named "...RewardedAd..."); house-ad banners and the
  // lobby carousel report impressions at every rotation, so they are counted apart.
  std::int64_t adsRequested = 0, adImpressions = 0, adClicks = 0;
  std::int64_t houseAdImpressions = 0, houseAdClicks = 0;
  std::map<std::string, std::int64_t> logins;  // by status: started, success, failed
  std::int64_t registrations = 0;
  std::int64_t notificationsReceived = 0, notificationsClicked = 0;

  // Reads the figures of the events with fromDay <= day <= toDay (either may be absent).
  static AnalyticsReport Compute(Store& store, std::optional<std::int64_t> fromDay,
                                 std::optional<std::int64_t> toDay);

  nlohmann::ordered_json ToJson() const;
  // "YYYY-MM-DD" of a day index, and back (nothing for text not of that form).
  static std::string DayText(std::int64_t day);
  static std::optional<std::int64_t> ParseDay(const std::string& text);
};

}  // namespace server
