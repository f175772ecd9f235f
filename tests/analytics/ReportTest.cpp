// The operator's report: its figures against counts kept while a seeded generator made the
// events (who played which theme, for how long, what they staked and won), the period filter,
// the page and the command line.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <random>
#include <regex>
#include <set>
#include <sstream>
#include <thread>

#include "server/AnalyticsCommand.h"
#include "server/AnalyticsReport.h"
#include "server/AnalyticsReportPage.h"
#include "server/SqliteStore.h"
#include "tests/server/ServiceFixture.h"
#include "tests/server/TestStore.h"

namespace server::test {
namespace {

// SetUp gives this key to the service's options and repeats it as api_key in each batch it sends,
// so both sides of the upload use one value.
constexpr const char* kKey = "0123456789abcdef0123456789abcdef";
constexpr std::int64_t kDayMs = 86'400'000;
// A day number, not a timestamp: adding d moves d days on, and multiplying by kDayMs gives the
// midnight in milliseconds that event times are built from. The command test relies on kFirstDay +
// 1 being 2026-12-02.
const std::int64_t kFirstDay = *AnalyticsReport::ParseDay("2026-12-01");
// Make picks with Pick(3), so that number has to follow the length of this array.
const char* kThemes[] = {"FiestaParade", "BrewHaul", "GrillKing"};

// What the generator knows it made, per UTC day where it matters.
struct Expected {
  // Player numbers rather than a count: a player with two sessions in a day counts once, and days
  // can be joined without counting anyone twice.
  std::map<std::int64_t, std::set<int>> active;
  std::map<std::int64_t, std::int64_t> registrations;
  // Each length is kept, so one list gives both the number of sessions (its size) and the average.
  std::map<std::int64_t, std::vector<double>> sessionSeconds;  // by the session's first day
  std::map<std::string, std::array<std::int64_t, 3>> theme;    // name -> spins, staked, won
  std::map<std::string, std::pair<std::int64_t, std::int64_t>> in, out;  // events, coins
  std::int64_t requested = 0, impressions = 0, clicks = 0;
  std::int64_t houseImpressions = 0, houseClicks = 0;
  std::map<std::string, std::int64_t> logins;
  std::int64_t received = 0, clicked = 0;
  std::int64_t events = 0;
};

// Events of `players` guests over `days` days; each event also counted into the Expected of
// every period (by day) it falls in, which the caller filters.
class Generator {
 public:
  explicit Generator(std::uint32_t seed) : random_(seed) {}

  // Goes player by player, so the events do not come out in time order. Every event passes through
  // `add`, which counts the event and the active player; figures that belong to one type are
  // counted by hand beside the call. A new `add` call therefore needs its own counter wherever the
  // report has a figure for it.
  std::vector<json> Make(int players, int days, std::map<std::int64_t, Expected>& byDay) {
    std::vector<json> events;
    for (int p = 0; p < players; ++p) {
      const std::string device = "device-" + std::to_string(p);
      const int firstDay = Pick(days);
      bool registered = false;
      for (int d = firstDay; d < days; ++d) {
        // Skips about one day in three, but never the player's first, so each player has at least
        // one session and one registration.
        if (d > firstDay && Pick(3) == 0) continue;  // a day away
        const int sessions = 1 + Pick(2);
        for (int s = 0; s < sessions; ++s) {
          // Sessions start in the day's first 20 hours and last under an hour: one day each.
          std::int64_t t = (kFirstDay + d) * kDayMs + Pick(20 * 3600) * 1000LL + s;
          const std::int64_t day = kFirstDay + d;
          // Creates the day's entry on the first session that falls on it. Days on which nobody
          // played have no entry, and ExpectFigures expects no row for them in the report either.
          // References into a std::map stay valid while other days are added.
          Expected& e = byDay[day];
          // The start time doubles as the session id. The `+ s` in it keeps a player's two
          // sessions of one day apart even when both draw the same second.
          const std::int64_t session = t;
          const std::int64_t start = t;
          // The time of the newest event. `t` cannot serve for the session's length, because `add`
          // has already moved it on to the next event.
          std::int64_t last = t;
          // Captures by reference, so each call stamps the event with the current `t` and then
          // advances it for the next one. The uuid is the event's index in the whole run (u0, u1,
          // ...), hence unique across players.
          auto add = [&](const std::string& type, json properties) {
            events.push_back({{"uuid", "u" + std::to_string(events.size())},
                              {"event_type", type},
                              {"time", t},
                              {"device_id", device},
                              {"session_id", session},
                              {"event_properties", std::move(properties)},
                              {"user_properties", {{"brand_group", "lum"}}}});
            e.active[day].insert(p);
            ++e.events;
            last = t;
            // Moves on by 1 to 20.999 seconds. The longest possible session has 167 events, so 166
            // steps or about 3486 seconds, which is just under the hour promised above. More
            // events per session or a larger step would break that bound.
            t += 1000 + Pick(20000);
          };
          add("session_start", json::object());
          add("login", {{"status", "started"}, {"login_type", "Guest"}});
          ++e.logins["started"];
          // One session in ten fails its first login and starts again, which counts "started"
          // twice. Over any set of whole sessions, started equals failed plus success plus
          // registrations.
          if (Pick(10) == 0) {
            add("login", {{"status", "failed"}, {"login_type", "Guest"}});
            ++e.logins["failed"];
            add("login", {{"status", "started"}, {"login_type", "Guest"}});
            ++e.logins["started"];
          }
          // A player's first session ends its login with a registration in place of a "success",
          // so a new account is not counted among the successful logins.
          if (!registered) {
            add("registration", {{"verification_method", "Guest"}});
            ++e.registrations[day];
            registered = true;
          } else {
            add("login", {{"status", "success"}, {"login_type", "Guest"}});
            ++e.logins["success"];
          }
          const int visits = 1 + Pick(3);
          for (int v = 0; v < visits; ++v) {
            const std::string theme = kThemes[Pick(3)];
            // Token events carry no theme name. A stake or a win can be tied to its theme only
            // through the neighbouring events of the same session, so the order of the calls below
            // matters.
            add("game_ready", {{"game_name", theme}, {"game_id", 99}});
            // From 0 to 11, so a theme may be opened and left without a spin.
            const int spins = Pick(12);
            for (int k = 0; k < spins; ++k) {
              const std::int64_t stake = 250 * (1 + Pick(4));
              add("tokens_removed", Token("paid", "Game", stake));
              add("play", {{"game_name", theme}, {"status", "started"}});
              // A theme's first use in a day starts from three zeros, because operator[]
              // value-initializes the array.
              auto& figures = e.theme[theme];
              ++figures[0];
              figures[1] += stake;
              Tally(e.out, "Game", stake);
              if (Pick(3) == 0) {
                // Pick(5) may give 0: a stake of 500 can then "win" 0 coins. Such a win still adds
                // one event to the "Game" source and nothing to its coins.
                const std::int64_t win = stake * Pick(5);
                add("tokens_added", Token("Won", "Game", win));
                add("play", {{"game_name", theme}, {"status", "finished"}, {"result", "won"}});
                figures[2] += win;
                Tally(e.in, "Game", win);
              } else {
                add("play", {{"game_name", theme}, {"status", "finished"}, {"result", "lost"}});
              }
            }
            // A feature's jackpot is the theme's win; a level-up in a slot is a coin source,
            // not a theme's win.
            if (spins > 0 && Pick(5) == 0) {
              const std::int64_t jackpot = 10000 * (1 + Pick(3));
              add("tokens_added", Token("Won", "Jackpot", jackpot));
              // Counted twice on purpose: once as the theme's win and once under its own coin
              // source, "Jackpot".
              e.theme[theme][2] += jackpot;
              Tally(e.in, "Jackpot", jackpot);
            }
            if (Pick(4) == 0) {
              add("tokens_added", Token("Given", "LevelUp", 5000));
              Tally(e.in, "LevelUp", 5000);
            }
          }
          if (Pick(2) == 0) {
            // The wheel sends a play event like a slot's but is left out of e.theme. Should the
            // report list it as a theme, ExpectFigures wants zeros there.
            add("play", {{"game_name", "SpinWheel"}, {"status", "started"}});
            add("tokens_added", Token("Given", "SpinTheWheel", 1000));
            Tally(e.in, "SpinTheWheel", 1000);
          }
          // Zero to two requests, each shown three times in four, and each shown ad clicked one
          // time in three. Clicks can therefore never exceed impressions, nor impressions
          // requests.
          for (int a = Pick(3); a > 0; --a) {
            add("ad_requested", {{"adunit_name", "RewardedAd"}});
            ++e.requested;
            if (Pick(4) != 0) {
              add("ad_impression",
                  {{"adunit_name", "Android_RewardedAd_LumoraMini_Daily_Ads_Watched"}});
              ++e.impressions;
              if (Pick(3) == 0) {
                add("ad_click",
                    {{"adunit_name", "Android_RewardedAd_LumoraMini_Daily_Ads_Watched"}});
                ++e.clicks;
              }
            }
          }
          // The lobby carousel reports each picture it rotates to; a tap now and then.
          for (int a = Pick(6); a > 0; --a) {
            // House pictures have no ad_requested event and differ from the rewarded ads only in
            // adunit_name, so the report has to split the two kinds by that name.
            add("ad_impression", {{"adunit_name", "Android_BannerAd_LumoraMini_Caroussel_1"}});
            ++e.houseImpressions;
            if (Pick(4) == 0) {
              add("ad_click", {{"adunit_name", "Android_BannerAd_LumoraMini_Caroussel_1"}});
              ++e.houseClicks;
            }
          }
          if (Pick(3) == 0) {
            add("push_notification_received", {{"notification_name", "Coins!"}});
            ++e.received;
            if (Pick(2) == 0) {
              add("push_notification_clicked", {{"notification_name", "Coins!"}});
              ++e.clicked;
            }
          }
          add("session_end", json::object());
          // The session_end event just added set `last`, so the length runs from the first event
          // to the last one.
          e.sessionSeconds[day].push_back(static_cast<double>(last - start) / 1000.0);
        }
      }
    }
    return events;
  }

 private:
  // Uniform over 0..n-1; n must be at least 1. All draws share one generator, so adding, removing
  // or moving a call changes every later draw. The standard fixes the numbers of mt19937 but not
  // those of the distribution, so another standard library may yield other events; the expected
  // figures follow them.
  int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
  // The balance is a constant and does not follow the amounts.
  static json Token(const char* reason, const char* source, std::int64_t amount) {
    return {{"token_reason", reason},
            {"token_type", "Gold Coins"},
            {"token_source", source},
            {"token_amount", amount},
            {"token_balance", 100000}};
  }
  // Adds one event and its coins to a source; a name seen for the first time starts at zero for
  // both.
  static void Tally(std::map<std::string, std::pair<std::int64_t, std::int64_t>>& by,
                    const std::string& name, std::int64_t coins) {
    ++by[name].first;
    by[name].second += coins;
  }
  std::mt19937 random_;
};

// Sends the generated events through the service's collectAnalytics call, then has each test
// compare a report read from the store with byDay_, which never passes through the service.
class ReportTest : public ServiceFixture {
 protected:
  void SetUp() override {
    LUMORA_SKIP_WITHOUT_STORE();
    ServiceOptions options = store_.Options("backend", clock_);
    options.analyticsKey = kKey;
    service_ = std::make_unique<BackendService>(std::move(options));
    Generator generator(7);
    // Forty players over six days, so the data covers kFirstDay to kFirstDay + 5.
    const std::vector<json> events = generator.Make(40, 6, byDay_);
    // Uploads in slices of 500; std::min cuts the last slice at the end of the events.
    for (std::size_t i = 0; i < events.size(); i += 500) {
      std::vector<json> batch(
          events.begin() + static_cast<std::ptrdiff_t>(i),
          events.begin() + static_cast<std::ptrdiff_t>(std::min(events.size(), i + 500)));
      Response r = Call("collectAnalytics", "",
                        {{"api_key", kKey}, {"destination", "analytics"}, {"events", batch}});
      ASSERT_TRUE(r.Ok()) << r.message;
    }
  }

  // Computes over a newly opened store inside one read transaction. An empty bound leaves that
  // side of the period open; given bounds are both included, so from == to means a single day.
  AnalyticsReport Report(std::optional<std::int64_t> from, std::optional<std::int64_t> to) {
    auto store = store_.Open("backend");
    store->BeginRead();
    AnalyticsReport report = AnalyticsReport::Compute(*store, from, to);
    store->Commit();
    return report;
  }

  // The generator's figures over the days from..to.
  Expected Merge(std::int64_t from, std::int64_t to) {
    Expected all;
    for (auto& [day, e] : byDay_) {
      // Both ends are included, as in the report's own period filter.
      if (day < from || day > to) continue;
      for (auto& [d, players] : e.active) all.active[d].insert(players.begin(), players.end());
      for (auto& [d, n] : e.registrations) all.registrations[d] += n;
      for (auto& [d, s] : e.sessionSeconds)
        all.sessionSeconds[d].insert(all.sessionSeconds[d].end(), s.begin(), s.end());
      for (auto& [name, f] : e.theme)
        for (int k = 0; k < 3; ++k) all.theme[name][k] += f[k];
      for (auto& [name, a] : e.in) {
        all.in[name].first += a.first;
        all.in[name].second += a.second;
      }
      for (auto& [name, a] : e.out) {
        all.out[name].first += a.first;
        all.out[name].second += a.second;
      }
      all.requested += e.requested;
      all.impressions += e.impressions;
      all.clicks += e.clicks;
      all.houseImpressions += e.houseImpressions;
      all.houseClicks += e.houseClicks;
      for (auto& [status, n] : e.logins) all.logins[status] += n;
      all.received += e.received;
      all.clicked += e.clicked;
      all.events += e.events;
    }
    return all;
  }

  // Needs at least one session in the period, because the overall average divides by their number.
  // A failing ASSERT here leaves only this function, not the test that called it.
  void ExpectFigures(const AnalyticsReport& r, const Expected& e) {
    EXPECT_EQ(r.events, e.events);
    // Joined over all days: someone who played on three days is active in three rows but is one
    // player in the total.
    std::set<int> everyone;
    for (auto& [d, players] : e.active) everyone.insert(players.begin(), players.end());
    EXPECT_EQ(r.players, static_cast<std::int64_t>(everyone.size()));
    // Equal sizes, together with the at() lookups below, make the two sets of days the same; at()
    // throws for a day the generator never made.
    ASSERT_EQ(r.days.size(), e.active.size());
    std::int64_t sessions = 0;
    double seconds = 0;
    for (const auto& day : r.days) {
      SCOPED_TRACE(AnalyticsReport::DayText(day.day));
      EXPECT_EQ(day.activePlayers, static_cast<std::int64_t>(e.active.at(day.day).size()));
      auto regs = e.registrations.find(day.day);
      EXPECT_EQ(day.newAccounts, regs == e.registrations.end() ? 0 : regs->second);
      const auto& lengths = e.sessionSeconds.at(day.day);
      EXPECT_EQ(day.sessions, static_cast<std::int64_t>(lengths.size()));
      double total = 0;
      for (double l : lengths) total += l;
      EXPECT_NEAR(day.averageSessionSeconds, total / static_cast<double>(lengths.size()), 1e-6);
      sessions += static_cast<std::int64_t>(lengths.size());
      seconds += total;
    }
    EXPECT_EQ(r.sessions, sessions);
    // Weighted by sessions, not a mean of the daily averages. One session of 100 s on one day and
    // three of 20 s on another give 160 / 4 = 40 s, not 60.
    EXPECT_NEAR(r.averageSessionSeconds, seconds / static_cast<double>(sessions), 1e-6);
    // A theme the report lists but nobody played in the period must show zero for all three
    // figures.
    for (const auto& theme : r.themes) {
      SCOPED_TRACE(theme.name);
      const auto f =
          e.theme.contains(theme.name) ? e.theme.at(theme.name) : std::array<std::int64_t, 3>{};
      EXPECT_EQ(theme.spins, f[0]);
      EXPECT_EQ(theme.staked, f[1]);
      EXPECT_EQ(theme.won, f[2]);
    }
    ASSERT_EQ(r.coinsIn.size(), e.in.size());
    for (const auto& [name, a] : e.in) {
      EXPECT_EQ(r.coinsIn.at(name).events, a.first) << name;
      EXPECT_EQ(r.coinsIn.at(name).coins, a.second) << name;
    }
    ASSERT_EQ(r.coinsOut.size(), e.out.size());
    for (const auto& [name, a] : e.out) EXPECT_EQ(r.coinsOut.at(name).coins, a.second) << name;
    EXPECT_EQ(r.adsRequested, e.requested);
    EXPECT_EQ(r.adImpressions, e.impressions);
    EXPECT_EQ(r.adClicks, e.clicks);
    EXPECT_EQ(r.houseAdImpressions, e.houseImpressions);
    EXPECT_EQ(r.houseAdClicks, e.houseClicks);
    // Compares whole maps, so an outcome that did not occur must be absent from the report, not
    // listed with a zero.
    EXPECT_EQ(r.logins, e.logins);
    std::int64_t registrations = 0;
    for (auto& [d, n] : e.registrations) registrations += n;
    EXPECT_EQ(r.registrations, registrations);
    EXPECT_EQ(r.notificationsReceived, e.received);
    EXPECT_EQ(r.notificationsClicked, e.clicked);
  }

  std::map<std::int64_t, Expected> byDay_;
};

TEST_F(ReportTest, EveryFigureEqualsWhatTheGeneratorMade) {
  const AnalyticsReport report = Report({}, {});
  // Keeps the comparison from passing on a nearly empty store.
  ASSERT_GT(report.events, 1000);
  // The end lies past the last generated day; Merge finds nothing for the extra days.
  ExpectFigures(report, Merge(kFirstDay, kFirstDay + 10));
}

TEST_F(ReportTest, APeriodCountsOnlyItsDays) {
  struct Case {
    std::int64_t from, to;
  };
  // A span inside the data, then the last and the first day alone, which catch a bound that is off
  // by one at either edge.
  for (const Case& c : {Case{kFirstDay + 1, kFirstDay + 3}, Case{kFirstDay + 5, kFirstDay + 5},
                        Case{kFirstDay, kFirstDay}}) {
    SCOPED_TRACE(AnalyticsReport::DayText(c.from) + ".." + AnalyticsReport::DayText(c.to));
    ExpectFigures(Report(c.from, c.to), Merge(c.from, c.to));
  }
  // A period after all events. It is checked by hand because ExpectFigures would divide by zero
  // sessions.
  const AnalyticsReport empty = Report(kFirstDay + 100, kFirstDay + 200);
  EXPECT_EQ(empty.events, 0);
  EXPECT_TRUE(empty.days.empty());
}

TEST_F(ReportTest, TheCommandWritesAPageAndPrintsTheSameFiguresAsJson) {
  const std::string out = dir_.File("report");
  // The trailing underscores keep the names clear of stdout and stderr, which are macros in the C
  // library.
  std::ostringstream stdout_, stderr_;
  ASSERT_EQ(RunAnalyticsCommand([this] { return store_.Open("backend"); },
                                {"report", "--out", out, "--json", "--slotsim-spins", "20000",
                                 "--from", "2026-12-02", "--to", "2026-12-04"},
                                stdout_, stderr_),
            0)
      << stderr_.str();
  // Parsing throws on trailing text, so with --json the command must print one JSON document and
  // nothing else.
  const json figures = json::parse(stdout_.str());
  const AnalyticsReport direct = Report(kFirstDay + 1, kFirstDay + 3);
  EXPECT_EQ(figures["events"], direct.events);
  EXPECT_EQ(figures["from"], "2026-12-02");
  EXPECT_EQ(figures["days"].size(), direct.days.size());
  for (const auto& theme : figures["themes"]) {
    EXPECT_TRUE(theme["simulatedReturn"].is_number()) << theme.dump();
    // A loose lower bound: the return comes from a simulation of 20000 spins, so no exact value is
    // expected.
    EXPECT_GT(theme["simulatedReturn"].get<double>(), 0.5) << theme.dump();
  }
  std::ifstream page(out + "/index.html");
  std::stringstream html;
  html << page.rdbuf();
  const std::string text = html.str();
  for (const char* part :
       {"<svg", "Daily active players", "Ad funnel", "House ads", "Coins in by source",
        "slotsim return", "Login outcomes", "Notifications", "Events of 2026-12-02 to 2026-12-04"})
    EXPECT_NE(text.find(part), std::string::npos) << part;
  EXPECT_EQ(text.find("<script"), std::string::npos);
  // This also rules out the usual namespace attribute on the charts, which SVG placed directly in
  // HTML does not need.
  EXPECT_EQ(text.find("http://"), std::string::npos) << "the page must not fetch anything";
}

TEST_F(ReportTest, BadCommandLinesGetOneLineAndStatusTwo) {
  const std::vector<std::vector<std::string>> bad = {
      {},
      {"summary"},
      {"report"},
      {"report", "--out"},
      {"report", "--out", "x", "--from", "2026-13-01"},
      {"report", "--out", "x", "--to", "yesterday"},
      {"report", "--out", "x", "--from", "2026-12-05", "--to", "2026-12-01"},
      {"report", "--out", "x", "--slotsim-spins", "-4"},
      {"report", "--out", "x", "--colour"},
  };
  for (const auto& words : bad) {
    std::ostringstream o, e;
    // Status 2 means the words themselves are unacceptable: a missing value, a thirteenth month, a
    // period that ends before it starts, an unknown option.
    EXPECT_EQ(RunAnalyticsCommand(dir_.File("backend.db"), words, o, e), 2) << e.str();
    EXPECT_NE(e.str().find("lumora-backend analytics: "), std::string::npos);
  }
  std::ostringstream o, e;
  // The words are fine here but the database does not exist, which is status 1 rather than 2.
  EXPECT_EQ(RunAnalyticsCommand(dir_.File("missing.db"), {"report", "--out", "x"}, o, e), 1);
}

// The value labels of the bar chart under `heading` (day labels left out).
std::vector<std::string> AxisLabels(const std::string& html, const std::string& heading) {
  std::vector<std::string> labels;
  const std::size_t start = html.find(heading);
  // The chart ends at the first closing tag after the heading, which keeps the labels of later
  // charts out. If the heading is missing, this search starts at npos and finds nothing either.
  const std::size_t end = html.find("</svg>", start);
  if (start == std::string::npos || end == std::string::npos) return labels;
  const std::regex tick("class='tick'>([^<]*)<");
  // A named string, because the regex iterators refer to it while the loop runs; the same holds
  // for `tick`.
  const std::string chart = html.substr(start, end - start);
  for (auto it = std::sregex_iterator(chart.begin(), chart.end(), tick);
       it != std::sregex_iterator(); ++it) {
    const std::string text = (*it)[1];
    // Day labels contain a hyphen and values do not, since counts and lengths are never negative.
    if (text.find('-') == std::string::npos) labels.push_back(text);
  }
  return labels;
}

// Each grid line is labelled with its own value: whole steps for counts, the largest value
// under the top line.
TEST(ReportPageTest, EveryGridLineCarriesItsValue) {
  struct Case {
    std::int64_t players;
    double sessionSeconds;
    std::vector<std::string> playerAxis, minuteAxis;
  };
  // The minute axis comes from seconds: 164.667 s is about 2.74 minutes and needs a top line of 3,
  // 30 s is 0.5 and gets steps of 0.2 up to 0.6, and 600 s is exactly 10, which may lie on the top
  // line.
  const Case cases[] = {
      {1, 164.667, {"0", "1"}, {"0", "1", "2", "3"}},
      {3, 30, {"0", "1", "2", "3"}, {"0.0", "0.2", "0.4", "0.6"}},
      {37, 600, {"0", "10", "20", "30", "40"}, {"0", "5", "10"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.players);
    // Built by hand with a single day, so the page is tested without a store or a service.
    AnalyticsReport report;
    AnalyticsReport::Day day;
    day.day = kFirstDay;
    day.activePlayers = c.players;
    day.sessions = c.players;
    day.averageSessionSeconds = c.sessionSeconds;
    report.days.push_back(day);
    const std::string html = AnalyticsReportPage::Html(report);
    EXPECT_EQ(AxisLabels(html, "Daily active players"), c.playerAxis);
    EXPECT_EQ(AxisLabels(html, "Average session length"), c.minuteAxis);
  }
}

// A request's transaction is cut off after its time limit; the report's pass over the events
// (seconds over millions of them) is not. Enough events that the pass checks its deadline.
TEST(ReportTimeLimitTest, TheReportOutlastsTheRequestTimeLimit) {
  constexpr int kEvents = 3000;
  // The process id keeps test runs going on at the same time from sharing a file.
  const auto path = std::filesystem::temp_directory_path() /
                    ("lumora-report-limit-" + std::to_string(::getpid()) + ".db");
  std::filesystem::remove(path);
  {
    // The inner block closes the writer before the reader opens the file.
    SqliteStore writer(path.string(), Database::Role::Writer);
    writer.BeginWrite();
    AnalyticsEvent e;
    e.eventType = "registration";
    e.timeMs = kFirstDay * kDayMs;
    for (int i = 0; i < kEvents; ++i) {
      // Only the uuid and the device change from row to row; each event is a registration, so both
      // counts below must equal kEvents.
      e.uuid = "u" + std::to_string(i);
      e.deviceId = "device-" + std::to_string(i);
      writer.InsertAnalyticsEvent(e, 0);
    }
    writer.Commit();
  }
  SqliteStore report(path.string(), Database::Role::Reader);
  report.BeginRead();
  // Sleeps with the read transaction already open, so its time limit has passed before the first
  // count starts.
  std::this_thread::sleep_for(SqliteStore::kTransactionTimeLimit + std::chrono::milliseconds(200));
  EXPECT_NO_THROW({
    EXPECT_EQ(report.CountAnalyticsEvents(), kEvents);
    EXPECT_EQ(AnalyticsReport::Compute(report, {}, {}).registrations, kEvents);
  });
  report.Commit();
  std::filesystem::remove(path);
}

}  // namespace
}  // namespace server::test
