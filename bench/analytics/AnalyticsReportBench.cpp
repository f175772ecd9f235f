// How long the operator's report takes over a large events table, on one core.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>

#include "server/AnalyticsReport.h"
#include "server/SlotsimReturns.h"
#include "server/SqliteStore.h"

namespace {

using Clock = std::chrono::steady_clock;

// Clock is steady_clock, so setting the system time during a run cannot distort the result.
double Seconds(Clock::time_point since) {
  return std::chrono::duration<double>(Clock::now() - since).count();
}

// A month of play by 20,000 players: sessions of slot spins with their coin events, logins,
// ads and notifications, in the proportions a day of the game gives.
void Generate(server::SqliteStore& store, std::int64_t count) {
  // The fixed seed repeats the same random sequence in every run, which keeps measurements
  // comparable. An extra call to pick or random() shifts everything generated after it.
  std::mt19937_64 random(1);
  // Gives 0 to n - 1; n must be positive, since the remainder by zero is undefined.
  auto pick = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  const char* themes[] = {"FiestaParade", "BrewHaul", "GrillKing"};
  const std::int64_t firstDay = *server::AnalyticsReport::ParseDay("2026-12-01");
  server::AnalyticsEvent e;
  const std::string properties =
      R"({"coin_type_name":"GC","game_version":"1","game_max_level":"100"})";
  const std::string user = R"({"brand_group":"lum","product":"lum mini","is_new_account":false})";
  std::int64_t made = 0;
  store.BeginWrite();
  // The count is tested only between sessions, so the last session is always complete and the
  // total can pass count by up to 163 events.
  while (made < count) {
    const int player = pick(20000);
    e.deviceId = "device-" + std::to_string(player) + "-0123456789abcdef";
    e.playerId = "P" + std::to_string(player);
    // Milliseconds: a day out of 30 plus a start in its first 20 hours. The longest session has
    // 164 events less than 10 s apart, about 27 minutes, so none crosses midnight.
    std::int64_t t = (firstDay + pick(30)) * 86'400'000LL + pick(20 * 3600) * 1000LL;
    e.sessionId = t;
    // Appends one event at t and then moves t on. It reuses e, so the device, player and session
    // ids set above hold for the whole session.
    auto add = [&](const char* type, std::string label, std::string status, std::string result,
                   std::int64_t amount) {
      e.uuid = std::to_string(made) + "-" + std::to_string(random());
      e.eventType = type;
      e.timeMs = t;
      e.label = std::move(label);
      e.status = std::move(status);
      e.result = std::move(result);
      e.amount = amount;
      e.properties = properties;
      e.userProperties = user;
      store.InsertAnalyticsEvent(e, t / 1000);
      t += 1000 + pick(9000);
      // Committing every 200,000 events bounds the size of a transaction. The next one must open
      // at once, because later inserts and the final Commit rely on it; a session may span two.
      if (++made % 200000 == 0) {
        store.Commit();
        store.BeginWrite();
        std::fprintf(stderr, "\rgenerating: %lld events", static_cast<long long>(made));
      }
    };
    add("session_start", "", "", "", 0);
    add("login", "Guest", "started", "", 0);
    add("login", "Guest", "success", "", 0);
    const std::string theme = themes[pick(3)];
    add("game_ready", theme, "", "", 0);
    // 0 to 39 spins. Each costs 250 and one in three pays 500, so 30 spins take 7,500 and return
    // about 5,000.
    for (int spin = pick(40); spin > 0; --spin) {
      add("tokens_removed", "Game", "paid", "", 250);
      add("play", theme, "started", "", 0);
      if (pick(3) == 0) {
        add("tokens_added", "Game", "Won", "", 500);
        add("play", theme, "finished", "won", 0);
      } else {
        add("play", theme, "finished", "lost", 0);
      }
    }
    if (pick(2) == 0) {
      add("ad_requested", "RewardedAd", "", "", 0);
      add("ad_impression", "Android_RewardedAd_LumoraMini_Daily_Ads_Watched", "", "", 0);
    }
    if (pick(5) == 0) add("push_notification_received", "Coins!", "", "", 0);
    add("session_end", "", "", "", 0);
  }
  store.Commit();
  std::fprintf(stderr, "\n");
}

}  // namespace

int main(int argc, char** argv) {
  std::int64_t events = 10'000'000;
  std::string db = "analytics-bench.db";
  // Arguments are read as key and value pairs; an unknown key or a last key without a value is
  // ignored.
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string key = argv[i];
    if (key == "--events") events = std::stoll(argv[i + 1]);
    if (key == "--db") db = argv[i + 1];
  }
  {
    // The inner block destroys the writer before the reader below opens the same database.
    server::SqliteStore store(db, server::Database::Role::Writer);
    store.BeginRead();
    const std::int64_t have = store.CountAnalyticsEvents();
    store.Commit();
    if (have < events) {
      const auto start = Clock::now();
      Generate(store, events - have);
      std::printf("generated %lld events in %.1f s\n", static_cast<long long>(events - have),
                  Seconds(start));
    }
  }
  server::SqliteStore store(db, server::Database::Role::Reader);
  // The count stays outside the timed span, but shares the report's read transaction.
  store.BeginRead();
  const std::int64_t stored = store.CountAnalyticsEvents();
  const auto start = Clock::now();
  server::AnalyticsReport report = server::AnalyticsReport::Compute(store, {}, {});
  const double figures = Seconds(start);
  store.Commit();
  const auto simStart = Clock::now();
  // The spin count is repeated as plain text in the last printf; change both together.
  server::FillSimulatedReturns(report, 2'000'000);
  const double simulation = Seconds(simStart);
  // The rate divides the events the report counted, not the stored ones: 10,000,000 in 2 s prints
  // 5.0 M events/s.
  std::printf(
      "report figures over %lld stored events: %.2f s on one thread (%.1f M events/s); "
      "%lld players, %lld sessions\n",
      static_cast<long long>(stored), figures, static_cast<double>(report.events) / figures / 1e6,
      static_cast<long long>(report.players), static_cast<long long>(report.sessions));
  std::printf(
      "slotsim returns (3 themes x 2,000,000 spins, one thread): %.2f s; whole report "
      "%.2f s\n",
      simulation, figures + simulation);
  return 0;
}
