// lumora-backend: the game-backend service over HTTP on loopback, and title-data editing.
#include <pthread.h>
#include <signal.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "server/BackendService.h"
#include "server/HttpServer.h"
#include "server/ServiceWorker.h"

namespace {

constexpr const char* kUsage =
    "usage: lumora-backend --db FILE --port N [--sync normal|full]\n"
    "       lumora-backend --db FILE title set KEY VALUE\n"
    "       lumora-backend --db FILE title get KEY\n"
    "  --port 0 picks a free port; the server listens on 127.0.0.1 only.\n"
    "  --sync full makes each write survive power loss, not only a killed server.\n";

int UsageError(const std::string& problem) {
  std::cerr << "lumora-backend: " << problem << "\n" << kUsage;
  return 2;
}

bool ParsePort(const std::string& text, int& port) {
  try {
    std::size_t used = 0;
    port = std::stoi(text, &used);
    return used == text.size() && port >= 0 && port <= 65535;
  } catch (const std::exception&) {
    return false;
  }
}

int RunTitleCommand(server::BackendService& service, const std::vector<std::string>& words) {
  if (words.size() == 4 && words[1] == "set") {
    service.SetTitleValue(words[2], words[3]);
    return 0;
  }
  if (words.size() == 3 && words[1] == "get") {
    auto value = service.TitleValue(words[2]);
    if (!value) {
      std::cerr << "lumora-backend: no title data for key '" << words[2] << "'\n";
      return 1;
    }
    std::cout << *value << "\n";
    return 0;
  }
  return UsageError("title takes 'set KEY VALUE' or 'get KEY'");
}

int Serve(server::ServiceOptions options, int port) {
  // Signals are taken by sigwait below, not by whichever thread they happen to hit.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
  signal(SIGPIPE, SIG_IGN);

  server::ServiceWorker worker(std::move(options));
  server::HttpServer http(worker);
  int bound = http.Bind(port);
  http.Start();
  std::printf("lumora-backend listening on http://127.0.0.1:%d\n", bound);
  std::fflush(stdout);

  int received = 0;
  sigwait(&stopSignals, &received);
  http.Stop();
  std::printf("lumora-backend stopped\n");
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::string db;
  std::string sync = "normal";
  int port = -1;
  std::vector<std::string> words;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    bool hasValue = i + 1 < argc;
    if (arg == "--db" && hasValue) {
      db = argv[++i];
    } else if (arg == "--port" && hasValue) {
      if (!ParsePort(argv[++i], port)) return UsageError("--port needs a number 0..65535");
    } else if (arg == "--sync" && hasValue) {
      sync = argv[++i];
      if (sync != "normal" && sync != "full") return UsageError("--sync is normal or full");
    } else if (arg == "--help" || arg == "-h") {
      std::cout << kUsage;
      return 0;
    } else if (!arg.empty() && arg[0] == '-') {
      return UsageError("unknown option " + arg);
    } else {
      words.push_back(arg);
    }
  }
  if (db.empty()) return UsageError("--db FILE is required");
  if (!words.empty() && words[0] != "title") return UsageError("unknown command " + words[0]);
  if (words.empty() && port < 0) return UsageError("--port N is required to serve");

  try {
    server::ServiceOptions options{
        .dbPath = db, .clock = nullptr, .fullSync = sync == "full", .pool = nullptr};
    if (words.empty()) return Serve(std::move(options), port);
    server::BackendService service(std::move(options));
    return RunTitleCommand(service, words);
  } catch (const std::exception& error) {
    std::cerr << "lumora-backend: " << error.what() << "\n";
    return 1;
  }
}
