// lumora-backend: the game-backend service over HTTP on loopback, and title-data editing.
#include <pthread.h>
#include <signal.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "server/AnalyticsCommand.h"
#include "server/BackendService.h"
#include "server/DeploymentKeys.h"
#include "server/HttpServer.h"
#include "server/PgPool.h"
#include "server/PgStore.h"
#include "server/ServiceWorker.h"
#include "tools/slotsim/LargestWin.h"

namespace {

// Far more level-ups than one BrewHaul run holds: its meter is bounded with these.
constexpr int kMeterLevelUps = 100;

// Goes to standard output with exit code 0 for --help, and to standard error with exit code 2
// through UsageError. The defaults quoted here are plain text, so a changed default in main or in
// the option structs must be changed here by hand too.
constexpr const char* kUsage =
    "usage: lumora-backend (--db FILE | --pg URL) --port N [options]\n"
    "       lumora-backend (--db FILE | --pg URL) title set KEY VALUE\n"
    "       lumora-backend (--db FILE | --pg URL) title get KEY\n"
    "  --db FILE   a SQLite file, created when missing; one process serves it.\n"
    "  --pg URL    a PostgreSQL database (\"postgresql://...\"); any number of processes may\n"
    "    serve it at once. The schema is created or upgraded on start.\n"
    "       lumora-backend (--db FILE | --pg URL) analytics report --out DIR\n"
    "                      [--from YYYY-MM-DD] [--to YYYY-MM-DD] [--json] [--slotsim-spins N]\n"
    "  --port 0 picks a free port; the server listens on 127.0.0.1 only.\n"
    "  --sync full (SQLite) makes each write survive power loss, not only a killed server.\n"
    "  --pg-connections N (PostgreSQL) the process's connections, and the requests it runs at\n"
    "    once (default 16).\n"
    "  --max-connections N caps open connections (default 16384, and what the descriptor\n"
    "    limit allows); the next one is answered 503.\n"
    "  --header-timeout S, --body-timeout S, --idle-timeout S (seconds, decimals allowed):\n"
    "    how long a request's headers, its body and an idle kept-alive connection may take\n"
    "    (defaults 10, 30, 75).\n"
    "  --rate-limit N: request units a session ticket earns per second (default 50; a request\n"
    "    costs 1 and 1 more per 4 KiB of body; 0 turns the limit off).\n"
    "  --settings FILE: the deployment settings: the AMPLITUDE_API_KEY and APPSFLYER_API_KEY\n"
    "    analytics batches must carry, the rewarded-ad units and fill rate (default\n"
    "    $LUMORA_SETTINGS, else the build's file).\n"
    "  --game-data DIR: the game's assets folder, for the starting coins of new players\n"
    "    (default: the source tree's assets).\n"
    "  --facebook-verifier URL: the service that proves Facebook tokens for linkFacebook\n"
    "    (https://HOST/PATH or http://127.0.0.1:PORT/PATH); without it links are refused.\n";

// Hands back the exit code so a caller can report and leave in one return statement. Code 2 marks
// a command line that was not understood; in main and RunTitleCommand, 1 marks one that was
// understood but failed.
int UsageError(const std::string& problem) {
  std::cerr << "lumora-backend: " << problem << "\n" << kUsage;
  return 2;
}

// Accepts a whole decimal number from low to high, both ends included. The result may be written
// even when the answer is false: "70000" against a high of 65535 stores 70000 and then fails, so
// callers must not use the number after a refusal.
bool ParseNumber(const std::string& text, long long low, long long high, long long& number) {
  try {
    std::size_t used = 0;
    number = std::stoll(text, &used);
    // Since stoll stops at the first character it cannot use, "80x" gives 80 with used == 2;
    // comparing used with the text's length of 3 is what refuses it.
    return used == text.size() && number >= low && number <= high;
  } catch (const std::exception&) {
    // Text without a leading number, and numbers too large for a long long, arrive here as
    // exceptions from stoll.
    return false;
  }
}

// Turns decimal seconds into whole milliseconds: "0.5" becomes 500 ms. The upper bound is one day.
bool ParseSeconds(const std::string& text, std::chrono::milliseconds& duration) {
  try {
    std::size_t used = 0;
    double seconds = std::stod(text, &used);
    // Written as a negated range check so that "nan", which stod accepts, is refused too: every
    // comparison with it is false. "inf" fails the upper bound.
    if (used != text.size() || !(seconds > 0 && seconds <= 24 * 3600)) return false;
    duration = std::chrono::milliseconds(static_cast<long long>(seconds * 1000 + 0.5));
    // A positive value can still round down to nothing: 0.0004 s is 0.4 ms, plus 0.5 gives 0.9,
    // cut to 0. Such a timeout is refused here instead of being taken as zero.
    return duration.count() > 0;
  } catch (const std::exception&) {
    return false;
  }
}

// Raises the descriptor limit as far as allowed and returns how many connections fit in it.
std::size_t ConnectionsTheLimitAllows() {
  rlimit limit{};
  // When the limit cannot be read, a fixed guess stands in for it, with nothing subtracted.
  if (getrlimit(RLIMIT_NOFILE, &limit) != 0) return 1024;
  // The soft limit may be raised up to the hard one without privileges. The result of setrlimit is
  // not checked; reading the limit again gives the value really in force, whether or not the raise
  // worked.
  if (limit.rlim_cur < limit.rlim_max) {
    limit.rlim_cur = limit.rlim_max;
    setrlimit(RLIMIT_NOFILE, &limit);
    getrlimit(RLIMIT_NOFILE, &limit);
  }
  // Room for the store, its readers, the log and the refused connections that linger.
  constexpr rlim_t kReserved = 1100;
  // The comparison comes before the subtraction because rlim_t is unsigned and would wrap around
  // below kReserved. A limit of 65536 leaves 64436 connections; a limit of 1024 is under 1116 and
  // gives the floor of 16.
  return limit.rlim_cur > kReserved + 16 ? static_cast<std::size_t>(limit.rlim_cur - kReserved)
                                         : 16;
}

// Expects words[0] to be "title", which main has checked. The word counts are exact, so a value
// with spaces must reach the program as one quoted argument.
int RunTitleCommand(server::BackendService& service, const std::vector<std::string>& words) {
  if (words.size() == 4 && words[1] == "set") {
    service.SetTitleValue(words[2], words[3]);
    return 0;
  }
  if (words.size() == 3 && words[1] == "get") {
    auto value = service.TitleValue(words[2]);
    // A missing key is told apart from an empty value: it prints nothing on standard output and
    // ends with code 1, which a script can test.
    if (!value) {
      std::cerr << "lumora-backend: no title data for key '" << words[2] << "'\n";
      return 1;
    }
    std::cout << *value << "\n";
    return 0;
  }
  return UsageError("title takes 'set KEY VALUE' or 'get KEY'");
}

// Runs until SIGINT or SIGTERM, then stops the server and returns 0. Failures while starting leave
// as exceptions, which main reports.
int Serve(server::ServiceOptions options, int port, server::HttpServerOptions httpOptions) {
  // Signals are taken by sigwait below, not by whichever thread they happen to hit.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  // Must come before the worker and the server are built: new threads inherit the signal mask, so
  // threads started later have both signals blocked as well. A signal that arrives during start-up
  // stays pending until sigwait takes it.
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
  // Without this, writing to a connection the client has already closed could end the whole
  // process; now the write fails with an error instead.
  signal(SIGPIPE, SIG_IGN);

  // Declared before the server, which holds on to it, so on return the server is destroyed first.
  server::ServiceWorker worker(std::move(options));
  // The smaller number wins: with --max-connections 20000 and a descriptor limit of 4096, the cap
  // is 4096 - 1100 = 2996.
  httpOptions.maxConnections = std::min(httpOptions.maxConnections, ConnectionsTheLimitAllows());
  server::HttpServer http(worker, httpOptions);
  // Gives the port really taken, which is the one to print when port 0 was asked for.
  int bound = http.Bind(port);
  http.Start();
  std::printf("lumora-backend listening on http://127.0.0.1:%d\n", bound);
  // Standard output is block-buffered when it is a pipe or a file, so a program waiting for the
  // line above would not see it without the flush.
  std::fflush(stdout);

  int received = 0;
  sigwait(&stopSignals, &received);
  http.Stop();
  std::printf("lumora-backend stopped\n");
  return 0;
}

}  // namespace

// The deployment settings object; an empty object when the file cannot be read.
static nlohmann::json ReadSettings(std::string path) {
  // The order of choice is the --settings path, then LUMORA_SETTINGS, then the path built into the
  // program. A variable that is set but empty counts as not set.
  if (path.empty()) {
    const char* fromEnvironment = std::getenv("LUMORA_SETTINGS");
    path = fromEnvironment && *fromEnvironment ? fromEnvironment : LUMORA_DEFAULT_SETTINGS_FILE;
  }
  std::ifstream in(path);
  // With exceptions off, a file that is missing or is not JSON yields a discarded value. That is
  // not an object, so it takes the same path below as valid JSON of another type, such as a list:
  // a warning, and the service still starts.
  nlohmann::json settings = nlohmann::json::parse(in, nullptr, /*allow_exceptions=*/false);
  if (!settings.is_object()) {
    std::cerr << "lumora-backend: no settings in " << path << "; no ad units are served\n";
    return nlohmann::json::object();
  }
  return settings;
}

// Reads the arguments in one pass, checks how they fit together, and then either serves or runs
// one title command. The analytics command leaves from inside the loop.
int main(int argc, char** argv) {
  std::string db;
  std::string sync = "normal";
  std::string pg;
  std::string settings;
  // Stays -1 when --port is not given, since 0 is a valid request for a free port.
  int port = -1;
  long long pgConnections = static_cast<long long>(server::PgPool::kDefaultSize);
  server::HttpServerOptions httpOptions;
  server::RequestLimits limits{.ratePerSecond = 50};
  std::string gameData = LUMORA_GAME_DATA_DIR;
  std::string facebookVerifier;
  std::vector<std::string> words;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    // An option that needs a value but stands last matches none of the branches that test this,
    // and is reported by the one for unknown options.
    bool hasValue = i + 1 < argc;
    // Handled as soon as it is met, because what follows has its own options, such as --from,
    // which this loop would refuse as unknown.
    if (arg == "analytics") {
      // Its own options follow; --db or --pg come before it.
      std::vector<std::string> rest(argv + i + 1, argv + argc);
      if (!pg.empty()) {
        return server::RunAnalyticsCommand(
            [&pg] { return std::unique_ptr<server::Store>(new server::PgStore(pg)); }, rest,
            std::cout, std::cerr);
      }
      if (db.empty()) return UsageError("--db FILE or --pg URL is required");
      return server::RunAnalyticsCommand(db, rest, std::cout, std::cerr);
    }
    if (arg == "--db" && hasValue) {
      db = argv[++i];
    } else if (arg == "--pg" && hasValue) {
      pg = argv[++i];
    } else if (arg == "--pg-connections" && hasValue) {
      if (!ParseNumber(argv[++i], 1, 1000, pgConnections)) {
        return UsageError("--pg-connections needs a number 1..1000");
      }
    } else if (arg == "--port" && hasValue) {
      long long number = 0;
      if (!ParseNumber(argv[++i], 0, 65535, number)) {
        return UsageError("--port needs a number 0..65535");
      }
      port = static_cast<int>(number);
    } else if (arg == "--max-connections" && hasValue) {
      long long number = 0;
      if (!ParseNumber(argv[++i], 1, 1'000'000, number)) {
        return UsageError("--max-connections needs a number 1..1000000");
      }
      httpOptions.maxConnections = static_cast<std::size_t>(number);
    } else if (arg == "--game-data" && hasValue) {
      gameData = argv[++i];
    } else if (arg == "--facebook-verifier" && hasValue) {
      facebookVerifier = argv[++i];
    } else if (arg == "--rate-limit" && hasValue) {
      long long number = 0;
      if (!ParseNumber(argv[++i], 0, 1'000'000, number)) {
        return UsageError("--rate-limit needs a number 0..1000000");
      }
      limits.ratePerSecond = static_cast<double>(number);
      // Keeps the burst at six seconds' worth of units or more: a rate of 100 needs at least 600.
      // A low rate, or 0, leaves the default burst as it is.
      limits.rateBurst = std::max(limits.rateBurst, 6.0 * limits.ratePerSecond);
    } else if ((arg == "--header-timeout" || arg == "--body-timeout" || arg == "--idle-timeout") &&
               hasValue) {
      // A reference into httpOptions, so ParseSeconds writes the chosen timeout in place.
      auto& duration = arg == "--header-timeout" ? httpOptions.headerTimeout
                       : arg == "--body-timeout" ? httpOptions.bodyTimeout
                                                 : httpOptions.idleTimeout;
      if (!ParseSeconds(argv[++i], duration)) return UsageError(arg + " needs seconds above 0");
    } else if (arg == "--sync" && hasValue) {
      sync = argv[++i];
      if (sync != "normal" && sync != "full") return UsageError("--sync is normal or full");
    } else if (arg == "--settings" && hasValue) {
      settings = argv[++i];
    } else if (arg == "--help" || arg == "-h") {
      std::cout << kUsage;
      return 0;
    } else if (!arg.empty() && arg[0] == '-') {
      return UsageError("unknown option " + arg);
    } else {
      words.push_back(arg);
    }
  }
  // Equal when both are given and when neither is, so this one test refuses both mistakes.
  if (db.empty() == pg.empty()) return UsageError("give one of --db FILE and --pg URL");
  if (!words.empty() && words[0] != "title") return UsageError("unknown command " + words[0]);
  // Title commands open no port, so only serving needs one.
  if (words.empty() && port < 0) return UsageError("--port N is required to serve");

  // From here on, a failure that throws, such as a database that cannot be opened, becomes one
  // line on standard error and exit code 1.
  try {
    server::AdNetwork::SetDeploymentOptions(
        server::AdNetworkOptions::FromSettings(ReadSettings(settings)));
    server::ServiceOptions options{.dbPath = db,
                                   .clock = nullptr,
                                   .fullSync = sync == "full",
                                   .pool = nullptr,
                                   .limits = limits,
                                   .rules = server::GameRules::FromGameData(gameData),
                                   .facebookVerifier = nullptr};
    // No single credit may pass the largest win the slots' data allows (BrewHaul's meter taken
    // with up to kMeterLevelUps level-ups in one run).
    options.rules.largestWin =
        Game::Slotsim::LargestWinOfGame(Game::SlotEngine::SlotAssets(gameData), kMeterLevelUps);
    if (!facebookVerifier.empty()) {
      options.facebookVerifier = server::FacebookVerifier::OverHttp(facebookVerifier);
    }
    // Without --pg the pool stays null and dbPath names the SQLite file; with it dbPath is empty,
    // as exactly one of the two was given.
    if (!pg.empty()) {
      auto connections = static_cast<std::size_t>(pgConnections);
      // A title command makes one request and exits, so it takes a single connection whatever
      // --pg-connections says.
      options.pool = std::make_shared<server::PgPool>(pg, words.empty() ? connections : 1);
      // Every request runs beside the others there, one per connection.
      httpOptions.readThreads = connections;
    }
    // The analytics keys are read for serving only; a title command runs without them.
    if (words.empty()) {
      server::DeploymentKeys keys = server::DeploymentKeys::Read(settings);
      options.analyticsKey = keys.analyticsKey;
      options.attributionKey = keys.attributionKey;
      return Serve(std::move(options), port, httpOptions);
    }
    server::BackendService service(std::move(options));
    return RunTitleCommand(service, words);
  } catch (const std::exception& error) {
    std::cerr << "lumora-backend: " << error.what() << "\n";
    return 1;
  }
}
