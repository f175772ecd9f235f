#include "engine/platform/Http.h"

#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <list>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/MainThread.h"

namespace engine {
namespace {

using Clock = std::chrono::steady_clock;

// The watchdog's side of one request; the I/O thread reports into it.
struct Exchange {
  std::mutex mutex;
  std::condition_variable changed;
  bool finished = false;
  int status = 0;
};

struct Worker {
  std::thread thread;
  std::atomic<bool> done{false};
};

struct Registry {
  std::mutex mutex;
  std::condition_variable idle;
  std::list<Worker> workers;
  int inFlight = 0;
  std::vector<std::pair<std::string, Http::Responder>> responders;
  // Callbacks stay here, so that they are made, called and destroyed on the main thread only
  // (they may hold engine references); workers see only the request's number.
  std::unordered_map<uint64_t, Http::Callback> callbacks;
  uint64_t lastId = 0;

  // Joined before exit: workers post into MainThread's queue, which must outlive them.
  ~Registry() {
    std::list<Worker> all;
    {
      std::lock_guard lock(mutex);
      all.swap(workers);
    }
    for (auto& w : all) w.thread.join();
  }

  // Joins workers that are done (under `mutex`); their joins return at once.
  void Reap() {
    for (auto it = workers.begin(); it != workers.end();) {
      if (it->done) {
        it->thread.join();
        it = workers.erase(it);
      } else {
        ++it;
      }
    }
  }
};

Registry& R() {
  static Registry registry;
  return registry;
}

[[maybe_unused]] const bool kRegistered = [] {
  // An engine reset drops the answers still to come.
  Engine::AddSystem(
      "http", 1000, [] {},
      [] {
        std::lock_guard lock(R().mutex);
        R().callbacks.clear();
      });
  return true;
}();

struct Target {
  std::string origin;  // scheme://host[:port]
  std::string path;    // from the first '/' on, without a fragment
};

std::optional<Target> Split(const std::string& url) {
  const size_t schemeEnd = url.find("://");
  if (schemeEnd == std::string::npos) return std::nullopt;
  std::string scheme = url.substr(0, schemeEnd);
  std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (scheme != "http" && scheme != "https") return std::nullopt;
  const size_t hostStart = schemeEnd + 3;
  const size_t pathStart = url.find_first_of("/?#", hostStart);
  const std::string host = url.substr(hostStart, pathStart - hostStart);
  if (host.empty()) return std::nullopt;
  std::string rest = pathStart == std::string::npos ? "" : url.substr(pathStart);
  rest = rest.substr(0, rest.find('#'));
  return Target{scheme + "://" + host, rest.starts_with('/') ? rest : "/" + rest};
}

Http::Responder FindResponder(const std::string& url) {
  Registry& r = R();
  std::lock_guard lock(r.mutex);
  const std::pair<std::string, Http::Responder>* best = nullptr;
  for (auto& entry : r.responders)
    if (url.starts_with(entry.first) && (!best || entry.first.size() > best->first.size()))
      best = &entry;
  return best ? best->second : nullptr;
}

void Report(const std::shared_ptr<Exchange>& exchange, int status) {
  std::lock_guard lock(exchange->mutex);
  exchange->status = status;
  exchange->finished = true;
  exchange->changed.notify_all();
}

// Runs on a worker thread. The I/O goes on a thread of its own so that the watchdog can post
// the time-out at the deadline even while a read is blocked or a server trickles bytes (the
// library's own time-outs apply to each read, not to the whole request).
void Run(std::string url, double timeoutSeconds, Http::Responder responder,
         std::function<void(int)> post) {
  const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                           std::chrono::duration<double>(timeoutSeconds));
  auto exchange = std::make_shared<Exchange>();
  std::shared_ptr<httplib::Client> client;
  std::string path;
  if (!responder) {
    try {
      if (auto target = Split(url)) {
        client = std::make_shared<httplib::Client>(target->origin);
        path = target->path;
      }
    } catch (const std::exception&) {  // the library throws on some malformed addresses
      client.reset();
    }
    if (!client || !client->is_valid()) {
      post(0);
      return;
    }
    const auto limit = std::chrono::duration<double>(timeoutSeconds);
    client->set_connection_timeout(limit);
    client->set_read_timeout(limit);
    client->set_write_timeout(limit);
    client->set_follow_location(false);
    client->set_keep_alive(false);
  }

  std::thread io([exchange, client, responder, url, path] {
    int status = 0;
    try {
      if (responder) {
        status = responder(url);
      } else if (auto result = client->Head(path)) {
        status = result->status;
      }
    } catch (const std::exception&) {  // an exception here would end the process
      status = 0;
    }
    Report(exchange, std::max(status, 0));
  });

  std::unique_lock lock(exchange->mutex);
  const bool answered =
      exchange->changed.wait_until(lock, deadline, [&] { return exchange->finished; });
  const int status = answered ? exchange->status : 0;
  lock.unlock();
  post(status);
  // Cut a late request short; stop() may miss a connection still being made, so repeat.
  while (!answered && client) {
    client->stop();
    lock.lock();
    const bool finished = exchange->changed.wait_for(lock, std::chrono::milliseconds(20),
                                                     [&] { return exchange->finished; });
    lock.unlock();
    if (finished) break;
  }
  io.join();
}

// On the main thread: hands the status to the request's callback, unless a reset dropped it.
void Deliver(uint64_t id, int status) {
  Http::Callback callback;
  {
    Registry& r = R();
    std::lock_guard lock(r.mutex);
    auto it = r.callbacks.find(id);
    if (it == r.callbacks.end()) return;
    callback = std::move(it->second);
    r.callbacks.erase(it);
  }
  if (callback) callback(status);
}

}  // namespace

void Http::Head(const std::string& url, double timeoutSeconds, Callback callback) {
  Registry& r = R();
  uint64_t id = 0;
  {
    std::lock_guard lock(r.mutex);
    id = ++r.lastId;
    r.callbacks.emplace(id, std::move(callback));
    ++r.inFlight;
  }
  auto post = [id](int status) {
    MainThread::Post([id, status] { Deliver(id, status); });
    Registry& r = R();
    std::lock_guard lock(r.mutex);
    --r.inFlight;
    r.idle.notify_all();
  };
  if (timeoutSeconds <= 0) {  // nothing can answer in no time
    post(0);
    return;
  }
  Responder responder = FindResponder(url);

  std::lock_guard lock(r.mutex);
  r.Reap();
  Worker& worker = r.workers.emplace_back();
  worker.thread = std::thread([&worker, url, timeoutSeconds, responder, post] {
    Run(url, timeoutSeconds, responder, post);
    worker.done = true;
  });
}

void Http::SetLocalResponder(const std::string& prefix, Responder responder) {
  Registry& r = R();
  std::lock_guard lock(r.mutex);
  auto it = std::find_if(r.responders.begin(), r.responders.end(),
                         [&](auto& entry) { return entry.first == prefix; });
  if (it != r.responders.end()) r.responders.erase(it);
  if (responder) r.responders.emplace_back(prefix, std::move(responder));
}

void Http::ClearLocalResponders() {
  Registry& r = R();
  std::lock_guard lock(r.mutex);
  r.responders.clear();
}

int Http::InFlight() {
  Registry& r = R();
  std::lock_guard lock(r.mutex);
  return r.inFlight;
}

void Http::WaitIdle() {
  Registry& r = R();
  std::unique_lock lock(r.mutex);
  r.idle.wait(lock, [&] { return r.inFlight == 0; });
  // Posted but maybe not yet returned; finish them so nothing runs past this call.
  std::list<Worker> all;
  all.swap(r.workers);
  lock.unlock();
  for (auto& w : all) w.thread.join();
}

}  // namespace engine
