// Connection benchmark of the real lumora-backend process on loopback:
//   1. `--idle` kept-alive connections held open while `--active` clients log in and alternate
//      "updateGC" with "getPlayerData" as fast as answers come; latency percentiles of the
//      active requests, and whether every idle connection is still served afterwards;
//   2. `--slow` clients that send a header line every 2 s (and reconnect when cut off) while a
//      probe times /health on its own kept-alive connection;
//   3. how long SIGTERM takes to stop the process with the idle connections still open.
//   ./bench/backend/backend_connection_bench [--idle 10000] [--active 256] [--slow 1000]
//                                            [--seconds 10] [--interval-ms 0]
// --interval-ms paces each active client to one request per interval (a player's pace rather
// than a flood); 0 sends the next request as soon as the answer is in (the backend's per-ticket
// rate limit is then off). Every connection goes to
// 127.0.0.1 only.
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/server/BackendProcess.h"
#include "tests/server/RawClient.h"

namespace {

using SteadyClock = std::chrono::steady_clock;
using nlohmann::json;
using server::test::BackendProcess;
using server::test::RawClient;

struct Settings {
  int idle = 10000;
  int active = 256;
  int slow = 1000;
  double seconds = 10;
  double intervalMs = 0;  // an active client's pause between requests; 0: as fast as answered
};

Settings ParseSettings(int argc, char** argv) {
  Settings settings;
  for (int i = 1; i + 1 < argc; i += 2) {
    std::string key = argv[i];
    double value = std::stod(argv[i + 1]);
    if (key == "--idle") settings.idle = static_cast<int>(value);
    if (key == "--active") settings.active = static_cast<int>(value);
    if (key == "--slow") settings.slow = static_cast<int>(value);
    if (key == "--seconds") settings.seconds = value;
    if (key == "--interval-ms") settings.intervalMs = value;
  }
  return settings;
}

void RaiseDescriptorLimit() {
  rlimit limit{};
  getrlimit(RLIMIT_NOFILE, &limit);
  limit.rlim_cur = limit.rlim_max;
  setrlimit(RLIMIT_NOFILE, &limit);
  getrlimit(RLIMIT_NOFILE, &limit);
  std::printf("descriptor limit: %llu\n", static_cast<unsigned long long>(limit.rlim_cur));
}

double Percentile(std::vector<double>& values, double p) {
  if (values.empty()) return 0;
  std::size_t at = std::min(values.size() - 1, static_cast<std::size_t>(p * values.size()));
  std::nth_element(values.begin(), values.begin() + static_cast<long>(at), values.end());
  return values[at];
}

void Report(const char* what, std::vector<double> us, long errors, double seconds) {
  std::printf("%-28s %8zu requests %7.0f/s  p50 %7.2f ms  p99 %7.2f ms  max %7.2f ms  errors %ld\n",
              what, us.size(), static_cast<double>(us.size()) / seconds,
              Percentile(us, 0.50) / 1000, Percentile(us, 0.99) / 1000, Percentile(us, 1.0) / 1000,
              errors);
}

double Elapsed(SteadyClock::time_point since) {
  return std::chrono::duration<double>(SteadyClock::now() - since).count();
}

// One request and its answer, timed in microseconds; negative when it failed.
double Timed(RawClient& client, const std::string& request, int expectStatus = 200) {
  auto start = SteadyClock::now();
  if (!client.Send(request)) return -1;
  RawClient::Answer answer = client.Read();
  if (answer.status != expectStatus) return -1;
  return std::chrono::duration<double, std::micro>(SteadyClock::now() - start).count();
}

std::vector<RawClient> OpenIdle(int port, int count) {
  auto start = SteadyClock::now();
  std::vector<RawClient> clients;
  clients.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    clients.emplace_back(port);
    if (!clients.back().connected() || !clients.back().Send(RawClient::Get("/health"))) {
      std::printf("idle connection %d failed to open\n", i);
      clients.pop_back();
      break;
    }
  }
  int answered = 0;
  for (auto& client : clients) answered += client.Read().status == 200;
  std::printf("opened %zu idle kept-alive connections (%d answered) in %.2f s\n", clients.size(),
              answered, Elapsed(start));
  return clients;
}

int StillServed(std::vector<RawClient>& clients) {
  for (auto& client : clients) client.Send(RawClient::Get("/health"));
  int served = 0;
  for (auto& client : clients) served += client.Read().status == 200;
  return served;
}

void ActiveLoad(int port, const Settings& settings) {
  std::vector<std::vector<double>> latencies(static_cast<std::size_t>(settings.active));
  std::vector<long> errors(static_cast<std::size_t>(settings.active), 0);
  std::atomic<int> ready = 0;
  std::atomic<bool> go = false;
  std::atomic<bool> stop = false;
  std::vector<std::thread> threads;
  for (int c = 0; c < settings.active; ++c) {
    threads.emplace_back([&, c] {
      RawClient client(port);
      client.Send(RawClient::Post(
          "loginWithCustomId", "",
          json{{"customId", "active-" + std::to_string(c)}, {"createAccount", true}}.dump()));
      std::string ticket =
          json::parse(client.Read().body, nullptr, false)["data"].value("sessionTicket", "");
      client.Send(
          RawClient::Post("executeFunction", ticket, R"({"functionName":"createNewUser"})"));
      client.Read();
      const std::string write = RawClient::Post(
          "executeFunction", ticket,
          R"({"functionName":"updateGC","functionParameter":{"amount":5,"isSubstracting":false}})");
      const std::string read = RawClient::Post("getPlayerData", ticket, "{}");
      ++ready;
      while (!go) std::this_thread::yield();
      auto& mine = latencies[static_cast<std::size_t>(c)];
      auto interval = std::chrono::duration_cast<SteadyClock::duration>(
          std::chrono::duration<double, std::milli>(settings.intervalMs));
      // Spread the clients over the interval so that they do not send in lockstep.
      auto next = SteadyClock::now() + interval * c / std::max(1, settings.active);
      for (long i = 0; !stop; ++i) {
        if (interval.count() > 0) {
          std::this_thread::sleep_until(next);
          next += interval;
        }
        double us = Timed(client, i % 2 ? read : write);
        if (us < 0) {
          ++errors[static_cast<std::size_t>(c)];
          client = RawClient(port);
        } else {
          mine.push_back(us);
        }
      }
    });
  }
  while (ready < settings.active) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  auto start = SteadyClock::now();
  go = true;
  std::this_thread::sleep_for(std::chrono::duration<double>(settings.seconds));
  stop = true;
  for (auto& thread : threads) thread.join();
  double seconds = Elapsed(start);
  std::vector<double> all;
  long failed = 0;
  for (int c = 0; c < settings.active; ++c) {
    all.insert(all.end(), latencies[static_cast<std::size_t>(c)].begin(),
               latencies[static_cast<std::size_t>(c)].end());
    failed += errors[static_cast<std::size_t>(c)];
  }
  char label[64];
  std::snprintf(label, sizeof label, "%d active clients, %g ms", settings.active,
                settings.intervalMs);
  Report(label, std::move(all), failed, seconds);
}

void SlowLoad(int port, const Settings& settings) {
  std::atomic<bool> stop = false;
  std::atomic<long> reconnects = 0;
  std::thread slowDriver([&] {
    std::vector<std::unique_ptr<RawClient>> slow;
    for (int i = 0; i < settings.slow; ++i) {
      slow.push_back(std::make_unique<RawClient>(port, 1));
      slow.back()->Send("POST /api/getAccountInfo HTTP/1.1\r\nHost: 127.0.0.1\r\n");
    }
    for (int line = 0; !stop; ++line) {
      for (auto& client : slow) {
        if (!client->Send("X-Slow-" + std::to_string(line) + ": 1\r\n")) {
          client =
              std::make_unique<RawClient>(port, 1);  // cut off: come back, as an attacker would
          client->Send("POST /api/getAccountInfo HTTP/1.1\r\nHost: 127.0.0.1\r\n");
          ++reconnects;
        }
      }
      for (int tick = 0; tick < 20 && !stop; ++tick) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
      }
    }
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  RawClient probe(port);
  std::vector<double> health;
  long errors = 0;
  auto start = SteadyClock::now();
  while (Elapsed(start) < settings.seconds) {
    double us = Timed(probe, RawClient::Get("/health"));
    if (us < 0) {
      ++errors;
      probe = RawClient(port);
    } else {
      health.push_back(us);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  double seconds = Elapsed(start);
  stop = true;
  slowDriver.join();
  char label[64];
  std::snprintf(label, sizeof label, "/health beside %d slow", settings.slow);
  Report(label, std::move(health), errors, seconds);
  std::printf("slow clients cut off and reconnected: %ld\n", reconnects.load());
}

}  // namespace

int main(int argc, char** argv) {
  Settings settings = ParseSettings(argc, argv);
  signal(SIGPIPE, SIG_IGN);
  RaiseDescriptorLimit();
  auto dir = std::filesystem::temp_directory_path() /
             ("lumora-connection-bench-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  {
    std::vector<std::string> args = {"--db", (dir / "bench.db").string(), "--port", "0"};
    // A flood on one ticket is what the rate limit refuses; the flood measures the connections.
    if (settings.intervalMs == 0) args.insert(args.end(), {"--rate-limit", "0"});
    BackendProcess backend(args);
    int port = backend.Port();
    if (port <= 0) {
      std::fprintf(stderr, "lumora-backend did not start\n");
      return 1;
    }
    std::printf("lumora-backend on 127.0.0.1:%d\n", port);

    std::vector<RawClient> idle = OpenIdle(port, settings.idle);
    ActiveLoad(port, settings);
    std::printf("idle connections still served after the load: %d of %zu\n", StillServed(idle),
                idle.size());
    SlowLoad(port, settings);

    auto stopping = SteadyClock::now();
    backend.Signal(SIGTERM);
    int status = backend.Wait();
    std::printf("SIGTERM with %zu connections open: stopped in %.3f s (exit %d)\n", idle.size(),
                Elapsed(stopping), WIFEXITED(status) ? WEXITSTATUS(status) : -1);
  }
  std::filesystem::remove_all(dir);
  return 0;
}
