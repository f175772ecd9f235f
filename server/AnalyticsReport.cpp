/*
 * Boils the stored analytics events down to the operator's figures and renders them as JSON.
 * Compute visits the rows once and keeps state per device beside the report: the theme last seen,
 * the last day and the current session, found through hash maps that hand out indexes into
 * vectors. Coin events name no theme, so they are booked to the theme their device showed last,
 * which makes those figures depend on a device's rows arriving in time order. Session lengths and
 * averages are worked out after the scan, once both ends of each session are known.
 */
#include "server/AnalyticsReport.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace server {
namespace {

constexpr std::int64_t kDayMs = 86'400'000;
// ThemeIndex gives positions in this list and Compute fills `report.themes` in the same order, so
// one index serves both. The loop bound in ThemeIndex is a literal 3 and has to change with the
// list.
constexpr std::string_view kThemes[] = {"FiestaParade", "BrewHaul", "GrillKing"};

std::int64_t DayOf(std::int64_t ms) {
  // Rounds down before 1970 too, where plain division would round towards zero: -1 ms gives -((1 +
  // 86399999) / 86400000) = -1, the last day of 1969, and not day 0.
  return ms >= 0 ? ms / kDayMs : -((-ms + kDayMs - 1) / kDayMs);
}

bool IsRewardedAd(std::string_view adUnit) {
  return adUnit.find("RewardedAd") != std::string_view::npos;
}

int ThemeIndex(std::string_view name) {
  for (int i = 0; i < 3; ++i)
    if (name == kThemes[i]) return i;
  return -1;
}

// Together with std::equal_to<> this lets the device map be searched by a string_view, so a key
// string is built only for a device not seen before.
struct TextHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

struct Device {
  int theme = -1;  // the theme last readied or played
  // INT64_MIN equals no day or session id the scan compares, so a device's first comparison fails
  // and `sessionIndex` is set before it is used.
  std::int64_t lastDay = INT64_MIN;
  std::int64_t lastSession = INT64_MIN;
  std::size_t sessionIndex = 0;
};

struct Session {
  std::int64_t first = 0;
  std::int64_t last = 0;
};

struct SessionKey {
  std::size_t device;
  std::int64_t session;
  bool operator==(const SessionKey&) const = default;
};

struct SessionKeyHash {
  std::size_t operator()(const SessionKey& k) const {
    // The multiplication keeps swapped pairs apart: a plain xor of the numbers would give 3 both
    // for device 1 with session 2 and for device 2 with session 1.
    return std::hash<std::int64_t>{}(k.session) ^ (k.device * 0x9E3779B97F4A7C15ull);
  }
};

}  // namespace

std::string AnalyticsReport::DayText(std::int64_t day) {
  const std::chrono::year_month_day date{std::chrono::sys_days{std::chrono::days{day}}};
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
  return text;
}

std::optional<std::int64_t> AnalyticsReport::ParseDay(const std::string& text) {
  int y = 0;
  unsigned m = 0, d = 0;
  char extra = 0;
  // `extra` catches a leftover character, which makes the count 4 and the text refused.
  if (text.size() != 10 || std::sscanf(text.c_str(), "%4d-%2u-%2u%c", &y, &m, &d, &extra) != 3)
    return std::nullopt;
  const std::chrono::year_month_day date{std::chrono::year{y}, std::chrono::month{m},
                                         std::chrono::day{d}};
  // Turns down dates that scan well but do not exist, such as 2023-02-30.
  if (!date.ok()) return std::nullopt;
  return std::chrono::sys_days{date}.time_since_epoch().count();
}

AnalyticsReport AnalyticsReport::Compute(Store& store, std::optional<std::int64_t> fromDay,
                                         std::optional<std::int64_t> toDay) {
  AnalyticsReport report;
  report.fromDay = fromDay;
  report.toDay = toDay;
  for (std::string_view name : kThemes) {
    Theme theme;
    theme.name = std::string(name);
    report.themes.push_back(theme);
  }

  std::unordered_map<std::string, std::size_t, TextHash, std::equal_to<>> deviceIds;
  std::vector<Device> devices;
  std::unordered_set<std::uint64_t> activeDays;  // (day, device) pairs seen
  std::map<std::int64_t, Day> days;
  std::unordered_map<SessionKey, std::size_t, SessionKeyHash> sessionIds;
  std::vector<Session> sessions;

  std::optional<std::int64_t> fromMs, toMs;
  if (fromDay) fromMs = *fromDay * kDayMs;
  // The upper bound is the start of the day after `toDay`, so that the whole last day lies below
  // it: for day 0 it is 86400000.
  if (toDay) toMs = (*toDay + 1) * kDayMs;

  store.ScanAnalyticsEvents(fromMs, toMs, [&](const AnalyticsRow& row) {
    if (row.destination != AnalyticsDestination::Analytics) return;
    ++report.events;
    auto found = deviceIds.find(row.deviceId);
    if (found == deviceIds.end()) {
      found = deviceIds.emplace(std::string(row.deviceId), devices.size()).first;
      devices.emplace_back();
    }
    const std::size_t deviceIndex = found->second;
    // Taken only after the vector has grown, since emplace_back may move the elements.
    Device& device = devices[deviceIndex];
    const std::int64_t day = DayOf(row.timeMs);
    if (day != device.lastDay) {
      device.lastDay = day;
      // Day in the upper half, device index in the lower, so a pair counts once even if a device's
      // rows jump between days. `lastDay` merely spares the set lookup while the day stays the
      // same.
      const std::uint64_t key = (static_cast<std::uint64_t>(day) << 32) ^ deviceIndex;
      if (activeDays.insert(key).second) ++days[day].activePlayers;
    }
    if (row.sessionId >= 0) {
      if (row.sessionId != device.lastSession) {
        auto [it, fresh] =
            sessionIds.emplace(SessionKey{deviceIndex, row.sessionId}, sessions.size());
        // emplace leaves an existing entry alone, so a device returning to an earlier session gets
        // its old index back and no second session is added.
        if (fresh) sessions.push_back({row.timeMs, row.timeMs});
        device.lastSession = row.sessionId;
        device.sessionIndex = it->second;
      }
      Session& s = sessions[device.sessionIndex];
      s.first = std::min(s.first, row.timeMs);
      s.last = std::max(s.last, row.timeMs);
    }

    const std::string_view type = row.eventType;
    if (type == "play") {
      const int theme = ThemeIndex(row.label);
      if (theme >= 0) {
        device.theme = theme;
        if (row.status == "started") ++report.themes[theme].spins;
      }
    } else if (type == "tokens_removed" || type == "tokens_added") {
      const bool added = type == "tokens_added";
      Amount& amount = (added ? report.coinsIn : report.coinsOut)[std::string(row.label)];
      ++amount.events;
      amount.coins += row.amount;
      // After game_ready for BrewHaul, 100 removed and 40 added as Game plus 500 added as Jackpot
      // make staked 100 and won 540. Until a device's first theme in the period, its coins count
      // in the totals by label alone.
      const bool themeCoins = row.label == "Game" || (added && row.label == "Jackpot");
      if (themeCoins && device.theme >= 0)
        (added ? report.themes[device.theme].won : report.themes[device.theme].staked) +=
            row.amount;
    } else if (type == "game_ready") {
      const int theme = ThemeIndex(row.label);
      if (theme >= 0) device.theme = theme;
    } else if (type == "registration") {
      ++report.registrations;
      ++days[day].newAccounts;
    } else if (type == "login") {
      ++report.logins[std::string(row.status)];
    } else if (type == "ad_requested") {
      ++report.adsRequested;
    } else if (type == "ad_impression") {
      ++(IsRewardedAd(row.label) ? report.adImpressions : report.houseAdImpressions);
    } else if (type == "ad_click") {
      ++(IsRewardedAd(row.label) ? report.adClicks : report.houseAdClicks);
    } else if (type == "push_notification_received") {
      ++report.notificationsReceived;
    } else if (type == "push_notification_clicked") {
      ++report.notificationsClicked;
    }
  });

  report.players = static_cast<std::int64_t>(devices.size());
  report.sessions = static_cast<std::int64_t>(sessions.size());
  std::vector<double> lengths;
  lengths.reserve(sessions.size());
  std::map<std::int64_t, double> secondsByDay;
  for (const Session& s : sessions) {
    // A session of one event has length 0 and still counts in the average and the median.
    const double seconds = static_cast<double>(s.last - s.first) / 1000.0;
    lengths.push_back(seconds);
    // A session over midnight belongs wholly to the day it began, so a day can have active players
    // and no sessions; hence the check before the division below.
    const std::int64_t day = DayOf(s.first);
    ++days[day].sessions;
    secondsByDay[day] += seconds;
  }
  if (!lengths.empty()) {
    double total = 0;
    for (double l : lengths) total += l;
    report.averageSessionSeconds = total / static_cast<double>(lengths.size());
    std::sort(lengths.begin(), lengths.end());
    const std::size_t n = lengths.size();
    // With an even count the two middle lengths are averaged: 10, 20, 40 and 90 give 30, while
    // their mean is 40.
    report.medianSessionSeconds =
        n % 2 ? lengths[n / 2] : (lengths[n / 2 - 1] + lengths[n / 2]) / 2;
  }
  for (auto& [day, figures] : days) {
    figures.day = day;
    if (figures.sessions > 0)
      figures.averageSessionSeconds = secondsByDay[day] / static_cast<double>(figures.sessions);
    report.days.push_back(figures);
  }
  return report;
}

nlohmann::ordered_json AnalyticsReport::ToJson() const {
  nlohmann::ordered_json j;
  j["from"] = fromDay ? nlohmann::ordered_json(DayText(*fromDay)) : nlohmann::ordered_json();
  j["to"] = toDay ? nlohmann::ordered_json(DayText(*toDay)) : nlohmann::ordered_json();
  j["events"] = events;
  j["players"] = players;
  // Made an array up front so that a report without days prints [] and not null.
  j["days"] = nlohmann::ordered_json::array();
  for (const Day& d : days) {
    j["days"].push_back({{"day", DayText(d.day)},
                         {"activePlayers", d.activePlayers},
                         {"newAccounts", d.newAccounts},
                         {"sessions", d.sessions},
                         {"averageSessionSeconds", d.averageSessionSeconds}});
  }
  j["sessions"] = {{"count", sessions},
                   {"averageSeconds", averageSessionSeconds},
                   {"medianSeconds", medianSessionSeconds}};
  j["themes"] = nlohmann::ordered_json::array();
  for (const Theme& t : themes) {
    nlohmann::ordered_json theme = {{"theme", t.name},
                                    {"spins", t.spins},
                                    {"staked", t.staked},
                                    {"won", t.won},
                                    {"observedReturn", t.ObservedReturn()}};
    theme["simulatedReturn"] =
        t.simulatedReturn ? nlohmann::ordered_json(*t.simulatedReturn) : nlohmann::ordered_json();
    theme["simulatedHalfWidth"] = t.simulatedHalfWidth;
    j["themes"].push_back(theme);
  }
  auto amounts = [](const std::map<std::string, Amount>& by) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const auto& [name, a] : by)
      list.push_back({{"name", name}, {"events", a.events}, {"coins", a.coins}});
    return list;
  };
  j["coinsIn"] = amounts(coinsIn);
  j["coinsOut"] = amounts(coinsOut);
  j["ads"] = {{"requested", adsRequested}, {"impressions", adImpressions}, {"clicks", adClicks}};
  j["houseAds"] = {{"impressions", houseAdImpressions}, {"clicks", houseAdClicks}};
  nlohmann::ordered_json loginJson = nlohmann::ordered_json::object();
  for (const auto& [status, count] : logins) loginJson[status] = count;
  j["logins"] = loginJson;
  j["registrations"] = registrations;
  j["notifications"] = {{"received", notificationsReceived}, {"clicked", notificationsClicked}};
  return j;
}

}  // namespace server
