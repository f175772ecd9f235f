// Load benchmark of several lumora-backend processes on one PostgreSQL database: seeds a
// million players (once; reused when present), starts 1, 2 and 4 service processes, and drives
// them with keep-alive clients over loopback, each client sticking to one process picked round
// robin (the load balancer). The mix is a player's: log in now and then, report coin changes
// (updateGC) most of the time, read the top-100 board. Prints requests per second and latency
// percentiles per operation, and the leaderboard queries' own latency at that size.
//
//   backend_cluster_bench --pg URL [--players N] [--clients N] [--seconds S]
//                         [--processes 1,2,4] [--connections N per process]
//                         [--disrupt kill|restart --cluster DIR]
// --disrupt kill: halfway, one process is killed with SIGKILL; its clients move to the others.
// Afterwards every player's acknowledged balances are checked against the database: each
// acknowledged change is counted exactly once (none lost, none twice).
// --disrupt restart: halfway, the PostgreSQL server is restarted (tools/pg-cluster restart DIR);
// the bench reports the failed requests and how soon every process served again.
#include <httplib.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>
#include <pqxx/pqxx>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "server/CalendarTime.h"
#include "server/PgStore.h"

namespace {

using Clock = std::chrono::steady_clock;
using nlohmann::json;

struct Settings {
  std::string url;
  int players = 1'000'000;
  int clients = 256;
  double seconds = 10;
  std::vector<int> processes = {1, 2, 4};
  int connections = 16;
  std::string disrupt;
  std::string cluster;
  std::string backend = LUMORA_BACKEND_EXE;
  std::string pgCluster = LUMORA_PG_CLUSTER;
};

Settings ParseSettings(int argc, char** argv) {
  Settings settings;
  for (int i = 1; i + 1 < argc; i += 2) {
    std::string key = argv[i];
    std::string value = argv[i + 1];
    if (key == "--pg") settings.url = value;
    if (key == "--players") settings.players = std::stoi(value);
    if (key == "--clients") settings.clients = std::stoi(value);
    if (key == "--seconds") settings.seconds = std::stod(value);
    if (key == "--connections") settings.connections = std::stoi(value);
    if (key == "--disrupt") settings.disrupt = value;
    if (key == "--cluster") settings.cluster = value;
    if (key == "--processes") {
      settings.processes.clear();
      std::stringstream list(value);
      std::string item;
      while (std::getline(list, item, ',')) settings.processes.push_back(std::stoi(item));
    }
  }
  return settings;
}

double Seconds(Clock::duration d) {
  return std::chrono::duration<double>(d).count();
}

// Seeds `players` accounts with a record, a display name and a score in this week's board,
// straight in SQL (the service's own path would take hours at this size).
void Seed(const Settings& settings) {
  server::PgStore::Migrate(settings.url);
  pqxx::connection connection(settings.url);
  {
    pqxx::read_transaction read(connection);
    auto have =
        read.exec1("SELECT count(*) FROM players WHERE custom_id LIKE 'bench-%'")[0].as<long>();
    if (have >= settings.players) {
      std::printf("reusing %ld seeded players\n", have);
      return;
    }
  }
  auto started = Clock::now();
  // CASCADE: every table keyed to players (prizes, referrals, ...) starts empty with them.
  std::int64_t week = server::CalendarTime::WeekIndex(std::chrono::system_clock::now());
  pqxx::work seed(connection);
  seed.exec("TRUNCATE players, sessions, profiles, player_data, statistics, coin_changes CASCADE");
  seed.exec_params(
      "INSERT INTO players (id, custom_id, display_name, created_at) "
      "SELECT 'B' || lpad(upper(to_hex(i)), 15, '0'), 'bench-' || i, 'Player ' || i, "
      "1735689600 FROM generate_series(0, $1 - 1) AS i",
      settings.players);
  seed.exec_params(
      "INSERT INTO profiles (player_id, user_name, email_id, user_code, referral_code, "
      "account_created_time, accepted_tnc_version, accepted_privacy_version, "
      "accepted_marketing_version, has_opt_in_marketing, days_logged_in_count, "
      "days_logged_in_streak, current_logged_in_day, last_login_date, referral_reward, gc) "
      "SELECT 'B' || lpad(upper(to_hex(i)), 15, '0'), 'GuestUser', '', 'U' || i, 'R' || i, "
      "'2025-01-01T00:00:00Z', '', '', '', FALSE, 0, 0, 1, '', 0, 0 "
      "FROM generate_series(0, $1 - 1) AS i",
      settings.players);
  seed.exec_params(
      "INSERT INTO statistics (player_id, name, week, value) "
      "SELECT 'B' || lpad(upper(to_hex(i)), 15, '0'), 'Earned GC', $2, (i::BIGINT * 7919) % "
      "1000003 "
      "FROM generate_series(0, $1 - 1) AS i",
      settings.players, week);
  seed.commit();
  pqxx::nontransaction analyze(connection);
  analyze.exec("ANALYZE");
  std::printf("seeded %d players in %.1f s\n", settings.players, Seconds(Clock::now() - started));
}

double Percentile(std::vector<double>& sorted, double p) {
  if (sorted.empty()) return 0;
  return sorted[static_cast<std::size_t>(p * static_cast<double>(sorted.size() - 1))];
}

// The board queries alone, on one connection: the top 100 and a player's own rank.
void MeasureBoardQueries(const Settings& settings) {
  pqxx::connection connection(settings.url);
  std::int64_t week = server::CalendarTime::WeekIndex(std::chrono::system_clock::now());
  connection.prepare("top",
                     "SELECT s.player_id, p.display_name, s.value FROM statistics s "
                     "JOIN players p ON p.id = s.player_id WHERE s.name = $1 AND s.week = $2 "
                     "ORDER BY s.value DESC, s.player_id LIMIT 100");
  connection.prepare("rank",
                     "SELECT count(*) FROM statistics s, (SELECT value FROM statistics WHERE "
                     "player_id = $3 AND name = $1 AND week = $2) mine WHERE s.name = $1 AND "
                     "s.week = $2 AND (s.value > mine.value OR (s.value = mine.value AND "
                     "s.player_id < $3))");
  std::vector<double> top;
  std::vector<double> rank;
  for (int i = 0; i < 300; ++i) {
    pqxx::read_transaction read(connection);
    auto begin = Clock::now();
    read.exec_prepared("top", "Earned GC", week);
    top.push_back(Seconds(Clock::now() - begin) * 1000);
    char id[32];
    std::snprintf(id, sizeof id, "B%015X", (i * 104729) % settings.players);
    begin = Clock::now();
    read.exec_prepared("rank", "Earned GC", week, std::string(id));
    rank.push_back(Seconds(Clock::now() - begin) * 1000);
  }
  std::sort(top.begin(), top.end());
  std::sort(rank.begin(), rank.end());
  std::printf("board queries at %d players (one connection, no load):\n", settings.players);
  std::printf("  top 100   p50 %6.3f ms  p99 %6.3f ms\n", Percentile(top, 0.5),
              Percentile(top, 0.99));
  std::printf("  own rank  p50 %6.3f ms  p99 %6.3f ms  (random players; counts the rows above)\n",
              Percentile(rank, 0.5), Percentile(rank, 0.99));
}

// One lumora-backend child process.
struct Service {
  pid_t pid = -1;
  int port = 0;
  bool alive = false;
};

Service StartService(const Settings& settings) {
  int ends[2];
  if (pipe(ends) != 0) std::exit(1);
  Service service;
  service.pid = fork();
  if (service.pid == 0) {
    dup2(ends[1], STDOUT_FILENO);
    close(ends[0]);
    close(ends[1]);
    std::string connections = std::to_string(settings.connections);
    execl(settings.backend.c_str(), settings.backend.c_str(), "--pg", settings.url.c_str(),
          "--port", "0", "--pg-connections", connections.c_str(),
          // Bench clients send without pause, far above any player's rate.
          "--rate-limit", "0", static_cast<char*>(nullptr));
    _exit(127);
  }
  close(ends[1]);
  FILE* out = fdopen(ends[0], "r");
  char line[256] = {};
  if (!fgets(line, sizeof line, out)) {
    std::fprintf(stderr, "a service process did not start\n");
    std::exit(1);
  }
  fclose(out);
  std::string text = line;
  service.port = std::atoi(text.c_str() + text.rfind(':') + 1);
  service.alive = true;
  return service;
}

void StopService(Service& service, int signal) {
  if (!service.alive) return;
  kill(service.pid, signal);
  waitpid(service.pid, nullptr, 0);
  service.alive = false;
}

enum Op { kLogin, kUpdateGC, kBoard, kOps };
const char* const kOpNames[kOps] = {"login", "updateGC", "leaderboard top 100"};

struct ClientTotals {
  std::vector<double> latencyMs[kOps];
  long errors[kOps] = {};
  long requests = 0;
  // The coin changes of this client's player: the totals acknowledged, and whether a change
  // went unanswered (it may or may not have been made) just before each.
  std::vector<std::pair<std::int64_t, int>> acknowledged;
  std::string playerId;
  std::string ticket;
  int unanswered = 0;
  Clock::time_point lastErrorAt{};
};

struct Shared {
  std::vector<Service>* services = nullptr;
  std::atomic<bool> go = false;
  std::atomic<bool> stop = false;
  std::atomic<int> ready = 0;
  std::mutex serviceLock;
};

httplib::Result Post(httplib::Client& client, const std::string& op, const std::string& ticket,
                     const std::string& body) {
  httplib::Headers headers;
  if (!ticket.empty()) headers.emplace("X-Session-Ticket", ticket);
  return client.Post(("/api/" + op).c_str(), headers, body, "application/json");
}

void RunClient(int index, const Settings& settings, Shared& shared, ClientTotals& totals) {
  int count = 0;
  {
    std::lock_guard lock(shared.serviceLock);
    count = static_cast<int>(shared.services->size());
  }
  int target = index % count;  // round robin over the processes
  auto connect = [&](int service) {
    std::lock_guard lock(shared.serviceLock);
    auto client = std::make_unique<httplib::Client>("127.0.0.1", (*shared.services)[service].port);
    client->set_keep_alive(true);
    client->set_tcp_nodelay(true);
    client->set_connection_timeout(2);
    client->set_read_timeout(10);
    return client;
  };
  std::unique_ptr<httplib::Client> client = connect(target);
  // Players far apart on the board; each client has its own.
  int player = static_cast<int>((static_cast<long>(index) * 3907) % settings.players);
  std::string login = json{{"customId", "bench-" + std::to_string(player)}}.dump();
  auto logIn = [&]() -> bool {
    auto result = Post(*client, "loginWithCustomId", "", login);
    if (!result || result->status != 200) return false;
    json data = json::parse(result->body)["data"];
    totals.ticket = data["sessionTicket"];
    totals.playerId = data["playerId"];
    return true;
  };
  for (int attempt = 0; !logIn(); ++attempt) {
    if (attempt == 100) {
      std::fprintf(stderr, "client %d cannot log in; is the service serving?\n", index);
      std::exit(1);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  const std::string gc =
      R"({"functionName":"updateGC","functionParameter":{"amount":1,"isSubstracting":false}})";
  const std::string board = R"({"statisticName":"Earned GC","maxResultsCount":100})";
  ++shared.ready;
  while (!shared.go.load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));

  std::uint32_t dice = 2654435761u * static_cast<std::uint32_t>(index + 1);
  while (!shared.stop.load(std::memory_order_relaxed)) {
    dice = dice * 1664525u + 1013904223u;
    int roll = static_cast<int>((dice >> 8) % 100);
    Op op = roll < 5 ? kLogin : roll < 75 ? kUpdateGC : kBoard;
    auto begin = Clock::now();
    bool ok = false;
    if (op == kLogin) {
      // The login rush: players arriving from all over the board.
      int arriving = static_cast<int>((dice >> 4) % static_cast<std::uint32_t>(settings.players));
      auto result = Post(*client, "loginWithCustomId", "",
                         json{{"customId", "bench-" + std::to_string(arriving)}}.dump());
      ok = result && result->status == 200;
    } else if (op == kUpdateGC) {
      auto result = Post(*client, "executeFunction", totals.ticket, gc);
      if (result && result->status != 200 && std::getenv("LUMORA_BENCH_VERBOSE")) {
        std::fprintf(stderr, "%d %s\n", result->status, result->body.c_str());
      }
      if (result && result->status == 200) {
        json answer = json::parse(result->body);
        totals.acknowledged.emplace_back(answer["data"]["functionResult"].get<std::int64_t>(),
                                         totals.unanswered);
        totals.unanswered = 0;
        ok = true;
      } else {
        // No answer, or a lost database connection: the change may or may not have been made.
        ++totals.unanswered;
      }
    } else {
      auto result = Post(*client, "getLeaderboard", totals.ticket, board);
      ok = result && result->status == 200;
    }
    double ms = Seconds(Clock::now() - begin) * 1000;
    ++totals.requests;
    if (ok) {
      totals.latencyMs[op].push_back(ms);
      continue;
    }
    ++totals.errors[op];
    totals.lastErrorAt = Clock::now();
    if (std::getenv("LUMORA_BENCH_VERBOSE")) std::fprintf(stderr, "%s failed\n", kOpNames[op]);
    // A process that is gone is taken out of the rotation: go to the next one alive.
    bool gone = false;
    {
      std::lock_guard lock(shared.serviceLock);
      gone = !(*shared.services)[target].alive;
      if (gone) {
        for (int step = 1; step <= count; ++step) {
          int next = (target + step) % count;
          if ((*shared.services)[next].alive) {
            target = next;
            break;
          }
        }
      }
    }
    if (gone) client = connect(target);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

// Every acknowledged total must be the previous one plus one, plus at most the changes that
// went unanswered in between.
long CheckBalances(const Settings& settings, const std::vector<ClientTotals>& clients) {
  pqxx::connection connection(settings.url);
  pqxx::read_transaction read(connection);
  long faults = 0;
  for (const auto& client : clients) {
    if (client.acknowledged.empty()) continue;
    for (std::size_t i = 1; i < client.acknowledged.size(); ++i) {
      std::int64_t step = client.acknowledged[i].first - client.acknowledged[i - 1].first;
      if (step < 1 || step > 1 + client.acknowledged[i].second) ++faults;
    }
    std::int64_t stored =
        read.exec_params1("SELECT gc FROM profiles WHERE player_id = $1", client.playerId)[0]
            .as<std::int64_t>();
    std::int64_t last = client.acknowledged.back().first;
    if (stored < last || stored > last + client.unanswered) ++faults;
  }
  return faults;
}

void RunRound(const Settings& settings, int processes) {
  std::vector<Service> services;
  for (int i = 0; i < processes; ++i) services.push_back(StartService(settings));
  Shared shared;
  shared.services = &services;
  std::vector<ClientTotals> totals(settings.clients);
  std::vector<std::thread> clients;
  for (int i = 0; i < settings.clients; ++i) {
    clients.emplace_back(RunClient, i, std::cref(settings), std::ref(shared), std::ref(totals[i]));
  }
  while (shared.ready.load() < settings.clients) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  auto begin = Clock::now();
  shared.go = true;
  Clock::time_point disruptedAt{};
  if (!settings.disrupt.empty()) {
    std::this_thread::sleep_for(std::chrono::duration<double>(settings.seconds / 2));
    disruptedAt = Clock::now();
    if (settings.disrupt == "kill") {
      std::lock_guard lock(shared.serviceLock);
      kill(services[0].pid, SIGKILL);
      waitpid(services[0].pid, nullptr, 0);
      services[0].alive = false;
      std::printf("  killed process 1 (pid %d) with SIGKILL at %.1f s\n", services[0].pid,
                  Seconds(disruptedAt - begin));
    } else if (settings.disrupt == "restart") {
      std::string command = settings.pgCluster + " restart " + settings.cluster;
      int status = std::system(command.c_str());
      std::printf("  restarted PostgreSQL at %.1f s (took %.2f s, status %d)\n",
                  Seconds(disruptedAt - begin), Seconds(Clock::now() - disruptedAt), status);
    }
    std::this_thread::sleep_for(std::chrono::duration<double>(settings.seconds / 2));
  } else {
    std::this_thread::sleep_for(std::chrono::duration<double>(settings.seconds));
  }
  shared.stop = true;
  for (auto& thread : clients) thread.join();
  double elapsed = Seconds(Clock::now() - begin);

  long requests = 0;
  std::vector<double> latency[kOps];
  long errors[kOps] = {};
  Clock::time_point lastError{};
  for (auto& client : totals) {
    requests += client.requests;
    for (int op = 0; op < kOps; ++op) {
      latency[op].insert(latency[op].end(), client.latencyMs[op].begin(),
                         client.latencyMs[op].end());
      errors[op] += client.errors[op];
    }
    lastError = std::max(lastError, client.lastErrorAt);
  }
  std::printf("%d process%s, %d clients, %.1f s: %.0f requests/s\n", processes,
              processes == 1 ? "" : "es", settings.clients, elapsed,
              static_cast<double>(requests) / elapsed);
  for (int op = 0; op < kOps; ++op) {
    std::sort(latency[op].begin(), latency[op].end());
    std::printf("  %-20s %8.0f req/s  p50 %7.3f ms  p99 %7.3f ms  max %8.3f ms  errors %ld\n",
                kOpNames[op], static_cast<double>(latency[op].size()) / elapsed,
                Percentile(latency[op], 0.5), Percentile(latency[op], 0.99),
                latency[op].empty() ? 0 : latency[op].back(), errors[op]);
  }
  if (!settings.disrupt.empty()) {
    if (lastError > disruptedAt) {
      std::printf("  last failed request %.2f s after the disruption\n",
                  Seconds(lastError - disruptedAt));
    }
    long faults = CheckBalances(settings, totals);
    std::printf("  acknowledged coin changes checked against the database: %ld fault%s\n", faults,
                faults == 1 ? "" : "s");
  }
  for (auto& service : services) StopService(service, SIGTERM);
}

}  // namespace

int main(int argc, char** argv) {
  signal(SIGPIPE, SIG_IGN);
  Settings settings = ParseSettings(argc, argv);
  if (settings.url.empty()) {
    std::fprintf(stderr, "usage: backend_cluster_bench --pg URL [options]; see the source\n");
    return 2;
  }
  std::printf(
      "lumora-backend cluster benchmark: nproc %u (clients, services and PostgreSQL share "
      "them), %d players, %d clients, %.0f s per round, %d connections per process\n",
      std::thread::hardware_concurrency(), settings.players, settings.clients, settings.seconds,
      settings.connections);
  std::fflush(stdout);
  try {
    Seed(settings);
    MeasureBoardQueries(settings);
    std::fflush(stdout);
    for (int processes : settings.processes) {
      RunRound(settings, processes);
      std::fflush(stdout);
    }
  } catch (const std::exception& error) {
    std::fprintf(stderr, "backend_cluster_bench: %s\n", error.what());
    return 1;
  }
  return 0;
}
