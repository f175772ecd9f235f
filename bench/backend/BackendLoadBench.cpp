// Load benchmark of lumora-backend: a store of many players, the HTTP server on loopback, and
// concurrent keep-alive clients calling "updateGC" and reading the top-100 leaderboard.
// Prints requests per second and latency percentiles for each kind of request.
#include <httplib.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "server/BackendService.h"
#include "server/HttpServer.h"
#include "server/ServiceWorker.h"

namespace {

using Clock = std::chrono::steady_clock;
using nlohmann::json;

// Defaults for a run without arguments; ParseSettings overwrites those that are given.
struct Settings {
  int players = 100000;
  int clients = 64;
  double seconds = 5;
  bool fullSync = false;
  std::string db;
  int phase = 0;  // 0: all phases; otherwise only that one (1-based)
};

// One kind of request: `op` becomes the last part of the path, and the same body is sent each
// time.
struct Load {
  const char* kind;
  std::string op;
  std::string body;
};

// Each client thread has its own, so results are gathered without a lock and merged after the
// threads have been joined.
struct Totals {
  std::vector<double> latenciesUs;
  long errors = 0;
};

Settings ParseSettings(int argc, char** argv) {
  Settings settings;
  // Arguments are read in pairs of key and value. An unknown key is passed over with its value,
  // and a last key without a value is not read.
  for (int i = 1; i + 1 < argc; i += 2) {
    std::string key = argv[i];
    std::string value = argv[i + 1];
    if (key == "--players") settings.players = std::stoi(value);
    if (key == "--clients") settings.clients = std::stoi(value);
    if (key == "--seconds") settings.seconds = std::stod(value);
    if (key == "--sync") settings.fullSync = value == "full";
    if (key == "--db") settings.db = value;
    if (key == "--phase") settings.phase = std::stoi(value);
  }
  return settings;
}

// Calls the service directly, without HTTP. With `create` false a player that does not exist is a
// failed login, which ends the program.
std::string LogIn(server::ServiceWorker& service, int index, bool create) {
  std::string customId = "bench-" + std::to_string(index);
  server::Response login = service.Call(
      {"loginWithCustomId", "", json{{"customId", customId}, {"createAccount", create}}.dump()});
  if (!login.Ok()) {
    std::fprintf(stderr, "login of %s failed: %s\n", customId.c_str(), login.message.c_str());
    std::exit(1);
  }
  return login.Data()["sessionTicket"];
}

// Creates the players through the service itself; returns the first `keep` tickets.
std::vector<std::string> Seed(server::ServiceWorker& service, int players, int keep) {
  std::vector<std::string> tickets;
  auto started = Clock::now();
  for (int i = 0; i < players; ++i) {
    std::string ticket = LogIn(service, i, true);
    service.Call(
        {"executeFunction", ticket,
         R"({"functionName":"createNewUser","functionParameter":{"userName":"GuestUser"}})"});
    service.Call(
        {"updateDisplayName", ticket, json{{"displayName", "Player " + std::to_string(i)}}.dump()});
    // The multiplication scatters the scores, so players are not stored in score order: player 200
    // gets 1583800 % 1000003 = 583797.
    service.Call(
        {"updatePlayerStatistics", ticket,
         json{{"statistics", {{{"statisticName", "Earned GC"}, {"value", (i * 7919) % 1000003}}}}}
             .dump()});
    // Only as many tickets are kept as there will be clients; the other players just fill the
    // store.
    if (static_cast<int>(tickets.size()) < keep) tickets.push_back(ticket);
  }
  double seconds = std::chrono::duration<double>(Clock::now() - started).count();
  std::printf("seeded %d players in %.1f s (4 requests each, in-process)\n", players, seconds);
  return tickets;
}

// Lets all clients of a phase begin together: each raises `ready` once connected, waits for `go`
// and works until `stop`.
struct StartLine {
  std::atomic<int> ready = 0;
  std::atomic<bool> go = false;
  std::atomic<bool> stop = false;
};

// Runs on its own thread. Everything taken by reference must stay alive until RunPhase has joined
// it.
void RunClient(int port, const std::string& ticket, const Load& load, StartLine& line,
               Totals& totals) {
  httplib::Client client("127.0.0.1", port);
  client.set_keep_alive(true);
  client.set_tcp_nodelay(true);
  httplib::Headers headers{{"X-Session-Ticket", ticket}};
  std::string path = "/api/" + load.op;
  // Room for 200,000 samples up front, so that growing the vector does not disturb the timed loop
  // until then.
  totals.latenciesUs.reserve(200000);
  // Connect before the clock starts: connection setup is not what is measured.
  if (!client.Get("/health")) ++totals.errors;
  // Raised even when the connection failed, since RunPhase waits for all clients and would
  // otherwise never start.
  ++line.ready;
  while (!line.go.load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  // Relaxed order is enough because the flag guards no other data; the results become visible
  // through the join. A request under way when the flag is set is still finished and counted.
  while (!line.stop.load(std::memory_order_relaxed)) {
    auto begin = Clock::now();
    auto result = client.Post(path.c_str(), headers, load.body, "application/json");
    auto end = Clock::now();
    // A failed request is counted as an error and its time is kept too, so the rates and
    // percentiles include it.
    if (!result || result->status != 200) ++totals.errors;
    totals.latenciesUs.push_back(std::chrono::duration<double, std::micro>(end - begin).count());
  }
}

// Needs sorted input and rounds the position down: for 200 samples and p = 0.99 it is 197.01, so
// element 197. No samples give 0.
double Percentile(std::vector<double>& sorted, double p) {
  if (sorted.empty()) return 0;
  auto index = static_cast<std::size_t>(p * static_cast<double>(sorted.size() - 1));
  return sorted[index];
}

// Runs `loads[i]` on `counts[i]` clients at once for `seconds`, then prints one line per load.
void RunPhase(const char* title, int port, const std::vector<std::string>& tickets,
              const std::vector<Load>& loads, const std::vector<int>& counts, double seconds) {
  StartLine line;
  std::vector<std::vector<Totals>> totals(loads.size());
  std::vector<std::thread> threads;
  std::size_t next = 0;
  // All results get their final size before a thread starts, because the threads hold references
  // into these vectors and a later resize could move them.
  for (std::size_t l = 0; l < loads.size(); ++l) totals[l].resize(counts[l]);
  for (std::size_t l = 0; l < loads.size(); ++l) {
    for (int c = 0; c < counts[l]; ++c) {
      // Tickets are handed out in turn, and the count runs on from one load to the next. With 56
      // and 8 clients the second load gets tickets 56 to 63, so the two use different players. The
      // list must not be empty.
      const std::string& ticket = tickets[next++ % tickets.size()];
      // std::thread copies its arguments, so the shared objects are wrapped as references.
      threads.emplace_back(RunClient, port, std::cref(ticket), std::cref(loads[l]), std::ref(line),
                           std::ref(totals[l][c]));
    }
  }
  while (line.ready.load() < static_cast<int>(threads.size())) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  auto begin = Clock::now();
  line.go = true;
  std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
  line.stop = true;
  for (auto& thread : threads) thread.join();
  // Measured after the join, so the time covers the last requests that were still under way at the
  // stop.
  double elapsed = std::chrono::duration<double>(Clock::now() - begin).count();

  std::printf("\n%s\n", title);
  for (std::size_t l = 0; l < loads.size(); ++l) {
    std::vector<double> all;
    long errors = 0;
    for (auto& t : totals[l]) {
      all.insert(all.end(), t.latenciesUs.begin(), t.latenciesUs.end());
      errors += t.errors;
    }
    // Both Percentile and the maximum, read from the last element, rely on this order. Times are
    // kept in microseconds and divided by 1000 for printing.
    std::sort(all.begin(), all.end());
    std::printf(
        "  %-22s clients %3d  requests %8zu  %9.0f req/s  p50 %6.3f ms  p99 %6.3f ms  "
        "max %7.3f ms  errors %ld\n",
        loads[l].kind, counts[l], all.size(), static_cast<double>(all.size()) / elapsed,
        Percentile(all, 0.50) / 1000, Percentile(all, 0.99) / 1000,
        all.empty() ? 0 : all.back() / 1000, errors);
  }
}

}  // namespace

int main(int argc, char** argv) {
  signal(SIGPIPE, SIG_IGN);
  Settings settings = ParseSettings(argc, argv);
  std::filesystem::path dir;
  // A given --db is kept, and reused (not seeded again) when it already exists.
  bool reuse = !settings.db.empty() && std::filesystem::exists(settings.db);
  if (settings.db.empty()) {
    dir = std::filesystem::temp_directory_path() /
          ("lumora-backend-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    settings.db = (dir / "bench.db").string();
  }
  std::printf(
      "lumora-backend load benchmark: nproc %u, %d players, %d clients, %.0f s per phase, "
      "synchronous=%s\n",
      std::thread::hardware_concurrency(), settings.players, settings.clients, settings.seconds,
      settings.fullSync ? "FULL" : "NORMAL");

  int failures = 0;
  {
    server::ServiceOptions options;
    options.dbPath = settings.db;
    options.fullSync = settings.fullSync;
    server::ServiceWorker worker(std::move(options));
    std::vector<std::string> tickets;
    if (reuse) {
      for (int i = 0; i < settings.clients; ++i) tickets.push_back(LogIn(worker, i, false));
      std::printf("reusing the players in %s\n", settings.db.c_str());
    } else {
      tickets = Seed(worker, settings.players, settings.clients);
    }
    server::HttpServer http(worker);
    int port = http.Bind(0);
    http.Start();

    Load gc{
        "updateGC", "executeFunction",
        R"({"functionName":"updateGC","functionParameter":{"amount":5,"isSubstracting":false}})"};
    Load board{"leaderboard top 100", "getLeaderboard",
               R"({"statisticName":"Earned GC","startPosition":0,"maxResultsCount":100})"};
    Load report{"Earned GC report", "updatePlayerStatistics",
                R"({"statistics":[{"statisticName":"Earned GC","value":25}]})"};
    int n = settings.clients;

    struct Phase {
      const char* title;
      std::vector<Load> loads;
      std::vector<int> counts;
    };
    const Phase phases[] = {
        {"updateGC only", {gc}, {n}},
        {"leaderboard only", {board}, {n}},
        {"mixed: updateGC and leaderboard reads", {gc, board}, {n - n / 8, n / 8}},
        {"mixed with Earned GC reports (each report invalidates the cached top 100)",
         {gc, report, board},
         {n / 2, n / 4, n - n / 2 - n / 4}},
    };
    RunPhase("warm-up (not counted)", port, tickets, {gc}, {n}, 1);
    for (int i = 0; i < static_cast<int>(std::size(phases)); ++i) {
      if (settings.phase != 0 && settings.phase != i + 1) continue;
      RunPhase(phases[i].title, port, tickets, phases[i].loads, phases[i].counts, settings.seconds);
    }

    auto check = worker.Call({"getLeaderboard", tickets[0], R"({"statisticName":"Earned GC"})"});
    if (!check.Ok() || check.Data()["leaderboard"].size() != 100) ++failures;
    http.Stop();
  }
  if (!dir.empty()) std::filesystem::remove_all(dir);
  return failures == 0 ? 0 : 1;
}
