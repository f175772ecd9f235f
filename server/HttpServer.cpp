/*
 * Runs an epoll loop on one thread that owns the sockets and moves each connection between
 * reading, waiting for the service and lingering. Input goes through the connection's parser to
 * Dispatch, which answers at once or hands the request to the worker or the reader pool. Their
 * results come back through the Outbox, whose eventfd wakes the loop, and Deliver matches them to
 * a connection by id. Deadlines are stored per connection and checked by a periodic sweep. Bind
 * has to come before Run or Start for clients to be accepted, and Stop sets a flag that makes the
 * loop drain and end.
 */
#include "server/HttpServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <mutex>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include "server/BackendService.h"
#include "server/HttpRequestParser.h"
#include "server/ServiceWorker.h"
#include "server/TaskPool.h"

namespace server {
namespace {

using SteadyClock = std::chrono::steady_clock;

// Epoll events carry an id. These two are reserved, and connections are numbered from 2 up by
// nextId_.
constexpr std::uint64_t kListenerId = 0;
constexpr std::uint64_t kWakeId = 1;
constexpr std::size_t kReadChunk = 64 * 1024;
// Also the longest epoll_wait, so deadlines are noticed on a quiet server too, if a little late.
constexpr auto kSweepInterval = std::chrono::milliseconds(100);
// A refused or failed connection stays open this long, discarding what the client still sends,
// so that the client reads the answer instead of a reset.
constexpr auto kLingerTime = std::chrono::milliseconds(1'000);
// Refused connections above the cap that may linger at once; past it they are closed at once.
constexpr std::size_t kMaxLingering = 1024;

const char* Reason(int status) {
  switch (status) {
    case 100:
      return "Continue";
    case 200:
      return "OK";
    case 400:
      return "Bad Request";
    case 401:
      return "Unauthorized";
    case 403:
      return "Forbidden";
    case 404:
      return "Not Found";
    case 408:
      return "Request Timeout";
    case 411:
      return "Length Required";
    case 413:
      return "Content Too Large";
    case 429:
      return "Too Many Requests";
    case 431:
      return "Request Header Fields Too Large";
    case 500:
      return "Internal Server Error";
    case 503:
      return "Service Unavailable";
    case 505:
      return "HTTP Version Not Supported";
    default:
      return "Error";
  }
}

// `withBody` false: the head alone, as a HEAD request is answered (the length still tells the
// body that GET would carry).
std::string ResponseBytes(int status, const std::string& body, bool keepAlive,
                          bool withBody = true) {
  std::string out =
      "HTTP/1.1 " + std::to_string(status) + " " + Reason(status) +
      "\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) +
      (keepAlive ? "\r\nConnection: keep-alive\r\n\r\n" : "\r\nConnection: close\r\n\r\n");
  if (withBody) out += body;
  return out;
}

// Always says "Connection: close", so it suits answers after which the connection is given up.
std::string FailureBytes(int status, ErrorCode code, const std::string& text) {
  return ResponseBytes(status, Response::Failure(code, text).ToJson(), false);
}

// "/api/<letters>" names an operation; anything else is no path of the service.
bool OperationOf(const std::string& path, std::string& op) {
  constexpr std::string_view kPrefix = "/api/";
  // "/api/" alone is refused, and "/api/a/b" fails below at the slash. op may be overwritten even
  // when the result is false.
  if (!path.starts_with(kPrefix) || path.size() == kPrefix.size()) return false;
  op = path.substr(kPrefix.size());
  return std::all_of(op.begin(), op.end(),
                     [](char c) { return std::isalpha(static_cast<unsigned char>(c)); });
}

// Turns off Nagle's algorithm, so a small answer is not held back waiting for earlier data to be
// acknowledged.
void SetNoDelay(int fd) {
  int one = 1;
  setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
}

// Answers that come back from other threads, for the socket thread to send.
class Outbox {
 public:
  // Names the connection by id, not by descriptor: the system reuses descriptors, so a late answer
  // could otherwise reach another client.
  struct Answer {
    std::uint64_t connection;
    int status;
    std::string body;
  };

  // Nonblocking, so a read in Take with no wake pending returns instead of stalling the socket
  // thread.
  Outbox() : fd_(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {
    if (fd_ < 0) throw std::runtime_error("cannot create an eventfd");
  }
  ~Outbox() { close(fd_); }
  int fd() const { return fd_; }

  void Push(Answer answer) {
    {
      std::lock_guard lock(mutex_);
      answers_.push_back(std::move(answer));
    }
    // Waking comes after the append, so the loop finds the answer when it looks.
    Wake();
  }
  // An eventfd adds up its writes, so several wakes before the next read show up as one event.
  // Take therefore collects all answers, not one per wake.
  void Wake() {
    std::uint64_t one = 1;
    [[maybe_unused]] ssize_t written = write(fd_, &one, sizeof one);
  }
  std::vector<Answer> Take() {
    std::uint64_t count = 0;
    // The counter is reset before the answers are taken. The other way round, a Push between the
    // two steps would lose its wake and its answer would sit until some later one.
    [[maybe_unused]] ssize_t got = read(fd_, &count, sizeof count);
    std::lock_guard lock(mutex_);
    // Swaps in an empty vector, so the answers are delivered without holding the lock.
    return std::exchange(answers_, {});
  }

 private:
  int fd_;
  std::mutex mutex_;
  std::vector<Answer> answers_;
};

}  // namespace

// While Run is active, its thread alone touches connections_ and the counters, so they need no
// lock. Other threads reach the loop through outbox_ and stopRequested_.
class HttpServer::Loop {
 public:
  Loop(ServiceWorker& worker, HttpServerOptions options)
      : worker_(worker),
        options_(options),
        outbox_(std::make_shared<Outbox>()),
        readers_(std::make_unique<TaskPool>(std::max<std::size_t>(1, options.readThreads))) {
    epoll_ = epoll_create1(EPOLL_CLOEXEC);
    spare_ = open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (epoll_ < 0) throw std::runtime_error("cannot create an epoll instance");
    Watch(outbox_->fd(), kWakeId, EPOLLIN);
  }

  ~Loop() {
    // Run closes its connections before it returns, and a drain closes the listener and sets it to
    // -1, so after a normal stop little is left to close here.
    for (auto& [id, connection] : connections_) close(connection.fd);
    if (listener_ >= 0) close(listener_);
    if (spare_ >= 0) close(spare_);
    close(epoll_);
  }

  int Bind(int port) {
    listener_ = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (listener_ < 0) throw std::runtime_error("cannot create a socket");
    int one = 1;
    // Lets a restarted server bind the port while old connections on it are still in TIME_WAIT.
    setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(listener_, options_.backlog) != 0) {
      close(listener_);
      // Keeps the destructor from closing the same descriptor again.
      listener_ = -1;
      throw std::runtime_error("cannot bind 127.0.0.1:" + std::to_string(port));
    }
    socklen_t length = sizeof address;
    // Overwrites address with what was really bound, which is how a request for port 0 yields the
    // port the system chose.
    getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    Watch(listener_, kListenerId, EPOLLIN);
    return ntohs(address.sin_port);
  }

  // The flag is set before the wake, so the round that the wake starts already sees it.
  void RequestStop() {
    stopRequested_ = true;
    outbox_->Wake();
  }

  void Run() {
    std::vector<epoll_event> events(1024);
    SteadyClock::time_point nextSweep = SteadyClock::now() + kSweepInterval;
    for (;;) {
      int ready = epoll_wait(epoll_, events.data(), static_cast<int>(events.size()),
                             static_cast<int>(kSweepInterval.count()));
      // An interrupted wait leaves ready at -1: the event loop below is skipped, but the deadline
      // checks still run.
      if (ready < 0 && errno != EINTR) break;
      for (int i = 0; i < ready; ++i) {
        std::uint64_t id = events[i].data.u64;
        if (id == kListenerId) {
          AcceptAll();
        } else if (id == kWakeId) {
          for (auto& answer : outbox_->Take()) Deliver(answer);
        } else {
          OnEvent(id, events[i].events);
        }
      }
      SteadyClock::time_point now = SteadyClock::now();
      // Comes after the events of this round, so answers already collected are sent before idle
      // connections are dropped.
      if (stopRequested_ && !draining_) BeginDrain(now);
      if (now >= nextSweep) {
        Sweep(now);
        nextSweep = now + kSweepInterval;
      }
      // A drain ends when the last connection is gone or the grace time is over; what is still
      // open then is closed below without an answer.
      if (draining_ && (connections_.empty() || now >= drainDeadline_)) break;
    }
    for (auto& [id, connection] : connections_) close(connection.fd);
    connections_.clear();
    // Reads not yet begun are skipped; those under way finish within the service's time bound.
    readers_.reset();
  }

 private:
  enum class Phase {
    Reading,   // waiting for (more of) a request
    Busy,      // a request is with the service
    Lingering  // answered for the last time; discarding input until the peer closes
  };

  // out holds queued bytes, of which the first sent have been written; the two being equal in size
  // means nothing is pending. A reference to a Connection stays valid while others are added to
  // the map, but dies in Close.
  struct Connection {
    int fd = -1;
    Phase phase = Phase::Reading;
    HttpRequestParser parser;
    // The parser state Parse saw last. Deadlines are set when it changes, so a client sending one
    // byte at a time cannot keep pushing them back.
    HttpRequestParser::State seen = HttpRequestParser::State::Idle;
    std::string in;
    std::string out;
    std::size_t sent = 0;
    bool keepAlive = true;
    bool headOnly = false;  // the request under way is a HEAD: its answer goes without a body
    bool continueSent = false;
    bool overCap = false;
    // The event mask epoll holds now, kept to skip system calls that would change nothing.
    std::uint32_t watched = 0;
    SteadyClock::time_point deadline;
  };

  // Registration is level-triggered: input left unread is reported again, so OnReadable can do
  // with one recv per event.
  void Watch(int fd, std::uint64_t id, std::uint32_t events) {
    epoll_event event{};
    event.events = events;
    event.data.u64 = id;
    epoll_ctl(epoll_, EPOLL_CTL_ADD, fd, &event);
  }

  void UpdateInterest(std::uint64_t id, Connection& c) {
    std::uint32_t wanted = 0;
    // While a request is Busy the socket is not watched for input, so whatever else the client
    // sends waits in the kernel and slows the sender down rather than growing c.in.
    if (c.phase != Phase::Busy) wanted |= EPOLLIN;
    if (c.sent < c.out.size()) wanted |= EPOLLOUT;
    if (wanted == c.watched) return;
    epoll_event event{};
    event.events = wanted;
    event.data.u64 = id;
    epoll_ctl(epoll_, EPOLL_CTL_MOD, c.fd, &event);
    c.watched = wanted;
  }

  void AcceptAll() {
    for (;;) {
      int fd = accept4(listener_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
      if (fd < 0) {
        // The waiting client gave up, or a signal came; neither says the backlog is empty, so
        // accepting goes on. EAGAIN, the usual end, reaches the return below.
        if (errno == EINTR || errno == ECONNABORTED) continue;
        if ((errno == EMFILE || errno == ENFILE) && spare_ >= 0) {
          // Out of descriptors: free the spare to refuse the waiting client instead of
          // leaving it in the backlog, where epoll would report it again at once.
          close(spare_);
          int refused = accept4(listener_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
          if (refused >= 0) {
            std::string busy = Busy();
            [[maybe_unused]] ssize_t n = send(refused, busy.data(), busy.size(), MSG_NOSIGNAL);
            close(refused);
          }
          // If this fails, spare_ is -1 and the branch is not taken again.
          spare_ = open("/dev/null", O_RDONLY | O_CLOEXEC);
        }
        return;
      }
      if (draining_) {
        close(fd);
        continue;
      }
      SetNoDelay(fd);
      // active_ leaves out refused connections, so with a cap of 16384 the 16385th active client
      // is refused, however many others linger.
      bool overCap = active_ >= options_.maxConnections;
      if (overCap && lingering_ >= kMaxLingering) {
        std::string busy = Busy();
        [[maybe_unused]] ssize_t n = send(fd, busy.data(), busy.size(), MSG_NOSIGNAL);
        close(fd);
        continue;
      }
      std::uint64_t id = nextId_++;
      Connection& c = connections_[id];
      c.fd = fd;
      c.deadline = SteadyClock::now() + options_.idleTimeout;
      // Must match the mask given to Watch, or UpdateInterest would compare against a wrong value.
      c.watched = EPOLLIN;
      Watch(fd, id, EPOLLIN);
      if (overCap) {
        c.overCap = true;
        // Counted before FinalAnswer, because a failed send there calls Close, which takes the
        // count down again. c may be gone after that call.
        ++lingering_;
        FinalAnswer(id, c, Busy());
      } else {
        ++active_;
      }
    }
  }

  static std::string Busy() {
    return FailureBytes(503, ErrorCode::ServiceUnavailable,
                        "the server is at its connection limit; try again shortly");
  }

  void OnEvent(std::uint64_t id, std::uint32_t events) {
    auto found = connections_.find(id);
    // An earlier event in the same batch may have closed this connection, so a missing id is
    // normal.
    if (found == connections_.end()) return;
    Connection& c = found->second;
    if (events & EPOLLOUT) {
      // False means Flush closed the connection and c is a dangling reference.
      if (!Flush(id, c)) return;
    }
    // Hang-ups and errors also go to recv, whose result then leads to Close.
    if (events & (EPOLLIN | EPOLLHUP | EPOLLERR)) OnReadable(id, c);
  }

  void OnReadable(std::uint64_t id, Connection& c) {
    char buffer[kReadChunk];
    ssize_t got = recv(c.fd, buffer, sizeof buffer, 0);
    if (got < 0 && (errno == EAGAIN || errno == EINTR)) return;
    if (got <= 0) {
      // The peer closed (or failed). A Busy connection never gets here: it is not read.
      Close(id);
      return;
    }
    if (c.phase == Phase::Lingering) return;  // discarded
    c.in.append(buffer, static_cast<std::size_t>(got));
    Parse(id, c);
  }

  // Feeds buffered input to the parser while the connection reads.
  void Parse(std::uint64_t id, Connection& c) {
    while (c.phase == Phase::Reading && !c.in.empty()) {
      std::size_t used = c.parser.Feed(c.in);
      // What stays in c.in is the start of a pipelined request, kept until the current one is
      // answered.
      c.in.erase(0, used);
      HttpRequestParser::State state = c.parser.state();
      // One Feed can pass through several states. If headers and part of a body come together,
      // Body is the first state seen and the body timeout starts at once.
      if (state != c.seen) {
        if (state == HttpRequestParser::State::Headers) {
          c.deadline = SteadyClock::now() + options_.headerTimeout;
        } else if (state == HttpRequestParser::State::Body) {
          c.deadline = SteadyClock::now() + options_.bodyTimeout;
        }
        c.seen = state;
      }
      if (state == HttpRequestParser::State::Failed) {
        const auto& failure = c.parser.failure();
        FinalAnswer(id, c, FailureBytes(failure.status, failure.code, failure.text));
        return;
      }
      if (state == HttpRequestParser::State::Complete) {
        // On true the phase decides: Busy or Lingering ends the loop, and Reading means the answer
        // was immediate and the next request can be parsed. On false c no longer exists.
        if (!Dispatch(id, c, c.parser.TakeRequest())) return;
        continue;  // answered at once: a pipelined request may follow
      }
      // Sent when the head is in but the body is not. A body that came along with its head gives
      // Complete instead, and no interim answer. Returning loses nothing, since an unfinished body
      // has used up all of c.in.
      if (state == HttpRequestParser::State::Body && c.parser.request().expectContinue &&
          !c.continueSent) {
        c.continueSent = true;
        Send(id, c, "HTTP/1.1 100 Continue\r\n\r\n");
        return;
      }
      if (used == 0) return;
    }
  }

  // Hands the request on; false when the connection was closed meanwhile.
  bool Dispatch(std::uint64_t id, Connection& c, HttpRequest request) {
    c.phase = Phase::Busy;
    // Copied out because the request is moved away, while Answer needs both values later.
    c.keepAlive = request.keepAlive;
    c.headOnly = request.method == "HEAD";
    UpdateInterest(id, c);
    std::string op;
    if ((request.method == "GET" || c.headOnly) && request.path == "/health") {
      return Answer(id, c, 200, Response::Success({{"status", "ok"}}).ToJson());
    }
    if (request.method != "POST" || !OperationOf(request.path, op)) {
      Response failure = Response::Failure(ErrorCode::UnknownOperation, "no such path or method");
      return Answer(id, c, failure.HttpStatus(), failure.ToJson());
    }
    Request call{std::move(op), std::move(request.ticket), std::move(request.body)};
    // Holds the outbox by shared pointer and the connection by id, so a result that comes late,
    // even after the loop is gone, has a place to go and touches no dead connection.
    auto deliver = [outbox = outbox_, id](Response response) {
      outbox->Push({id, response.HttpStatus(), response.ToJson()});
    };
    // Call gives its response on the pool thread, so a slow operation takes up one reader and not
    // the socket thread. Other operations are submitted with a callback instead.
    if (worker_.RunsBeside(call.op)) {
      readers_->Post([this, call = std::move(call), deliver]() mutable {
        // Work still queued when a stop is requested gets a quick failure instead of a call to the
        // service.
        if (stopRequested_) {
          deliver(Response::Failure(ErrorCode::ServiceUnavailable, "the backend is stopping"));
          return;
        }
        deliver(worker_.Call(std::move(call)));
      });
    } else {
      worker_.Submit(std::move(call), deliver);
    }
    return true;
  }

  void Deliver(Outbox::Answer& answer) {
    auto found = connections_.find(answer.connection);
    // The connection may have closed while the service worked; its answer is then dropped.
    if (found == connections_.end() || found->second.phase != Phase::Busy) return;
    Connection& c = found->second;
    // Pipelined requests already in c.in have to be parsed here, because epoll does not report
    // bytes that were already read from the socket.
    if (Answer(answer.connection, c, answer.status, answer.body)) Parse(answer.connection, c);
  }

  // Sends the answer to the request under way; the connection then reads the next one.
  // False when the connection was closed.
  bool Answer(std::uint64_t id, Connection& c, int status, const std::string& body) {
    // During a drain every answer is the last one on its connection, whatever the client asked
    // for.
    bool keepAlive = c.keepAlive && !draining_;
    const bool withBody = !c.headOnly;
    if (!keepAlive) {
      return FinalAnswer(id, c, ResponseBytes(status, body, false, withBody));
    }
    // The phase and parser are reset before Send, because Flush looks at both to choose between
    // the write and the idle deadline.
    c.phase = Phase::Reading;
    c.parser.Reset();
    c.seen = HttpRequestParser::State::Idle;
    c.continueSent = false;
    c.deadline = SteadyClock::now() + options_.idleTimeout;
    return Send(id, c, ResponseBytes(status, body, true, withBody));
  }

  // Sends `bytes`, then discards input until the peer closes or kLingerTime passes.
  bool FinalAnswer(std::uint64_t id, Connection& c, const std::string& bytes) {
    c.phase = Phase::Lingering;
    // Drops pipelined requests, which will get no answer.
    c.in.clear();
    c.deadline = SteadyClock::now() + options_.writeTimeout;
    return Send(id, c, bytes);
  }

  // Queues bytes and writes what the socket takes; false when the connection was closed.
  bool Send(std::uint64_t id, Connection& c, const std::string& bytes) {
    if (c.sent == c.out.size()) {
      c.out.clear();
      c.sent = 0;
      // max keeps Send from shortening a deadline: with 75 s of idle time just set, the 30 s for
      // writing change nothing here.
      c.deadline = std::max(c.deadline, SteadyClock::now() + options_.writeTimeout);
    }
    c.out += bytes;
    return Flush(id, c);
  }

  bool Flush(std::uint64_t id, Connection& c) {
    while (c.sent < c.out.size()) {
      // MSG_NOSIGNAL turns a write to a closed peer into an error return; the default SIGPIPE
      // would end the process.
      ssize_t n = send(c.fd, c.out.data() + c.sent, c.out.size() - c.sent, MSG_NOSIGNAL);
      if (n < 0) {
        if (errno == EINTR) continue;
        // The socket buffer is full. UpdateInterest below then asks for EPOLLOUT, and OnEvent
        // resumes from c.sent.
        if (errno == EAGAIN) break;
        Close(id);
        return false;
      }
      c.sent += static_cast<std::size_t>(n);
      // Each successful write renews the time allowed, so a slow client that keeps reading is not
      // cut off during a long answer.
      if (c.phase == Phase::Reading && c.parser.state() == HttpRequestParser::State::Idle) {
        c.deadline = SteadyClock::now() + options_.writeTimeout;
      }
    }
    if (c.sent == c.out.size()) {
      c.out.clear();
      c.sent = 0;
      if (c.phase == Phase::Lingering) {
        // Ends the sending side alone, so the client sees the end of the answer. Closing with
        // unread input would make TCP send a reset, which can destroy an answer still on its way.
        shutdown(c.fd, SHUT_WR);
        c.deadline = SteadyClock::now() + kLingerTime;
      } else if (c.phase == Phase::Reading && c.parser.state() == HttpRequestParser::State::Idle) {
        c.deadline = SteadyClock::now() + options_.idleTimeout;
      }
    }
    UpdateInterest(id, c);
    return true;
  }

  // Invalidates references to the connection, so callers pass the false result up and stop using
  // c. An unknown id is ignored.
  void Close(std::uint64_t id) {
    auto found = connections_.find(id);
    if (found == connections_.end()) return;
    close(found->second.fd);  // also leaves the epoll set
    if (found->second.overCap) {
      --lingering_;
    } else {
      --active_;
    }
    connections_.erase(found);
  }

  void Sweep(SteadyClock::time_point now) {
    // Ids are gathered first because Close erases from the map, which would break the iteration
    // above it.
    std::vector<std::uint64_t> expired;
    for (auto& [id, c] : connections_) {
      // Busy connections are exempt, since the wait there is for the service and not for the
      // client.
      if (c.phase != Phase::Busy && now >= c.deadline) expired.push_back(id);
    }
    for (std::uint64_t id : expired) {
      Connection& c = connections_[id];
      auto state = c.parser.state();
      // A 408 goes out if a request has begun and no output is pending. A client that is idle,
      // lingering or not reading its answer is closed without a word.
      bool midRequest =
          c.phase == Phase::Reading && c.sent == c.out.size() &&
          (state == HttpRequestParser::State::Headers || state == HttpRequestParser::State::Body);
      if (midRequest) {
        FinalAnswer(id, c,
                    FailureBytes(408, ErrorCode::RequestTimeout,
                                 state == HttpRequestParser::State::Headers
                                     ? "the request headers did not arrive in time"
                                     : "the request body did not arrive in time"));
      } else {
        Close(id);
      }
    }
  }

  void BeginDrain(SteadyClock::time_point now) {
    draining_ = true;
    drainDeadline_ = now + options_.shutdownGrace;
    if (listener_ >= 0) {
      close(listener_);
      listener_ = -1;
    }
    std::vector<std::uint64_t> idle;
    for (auto& [id, c] : connections_) {
      // Spares connections waiting for the service and those with unsent output. A request that
      // has only partly arrived is dropped.
      if (c.phase != Phase::Busy && c.sent == c.out.size()) idle.push_back(id);
    }
    for (std::uint64_t id : idle) Close(id);
  }

  ServiceWorker& worker_;
  HttpServerOptions options_;
  std::shared_ptr<Outbox> outbox_;
  std::unique_ptr<TaskPool> readers_;
  int epoll_ = -1;
  int listener_ = -1;
  int spare_ = -1;
  std::unordered_map<std::uint64_t, Connection> connections_;
  std::uint64_t nextId_ = 2;
  std::size_t active_ = 0;
  // Counts refused connections above the cap, not each one in the Lingering phase; Close tells
  // them apart by overCap.
  std::size_t lingering_ = 0;
  // Atomic because Stop sets it from another thread, while the loop and the pool tasks read it.
  std::atomic<bool> stopRequested_ = false;
  bool draining_ = false;
  SteadyClock::time_point drainDeadline_;
};

HttpServer::HttpServer(ServiceWorker& worker, HttpServerOptions options)
    : loop_(std::make_unique<Loop>(worker, options)) {}

// Stop joins the thread made by Start before loop_ is destroyed. A caller that used Run on its own
// thread has to let it return first.
HttpServer::~HttpServer() {
  Stop();
}

int HttpServer::Bind(int port) {
  return loop_->Bind(port);
}

void HttpServer::Run() {
  loop_->Run();
}

void HttpServer::Start() {
  thread_ = std::thread([this] { Run(); });
}

void HttpServer::Stop() {
  loop_->RequestStop();
  // After a join the thread is no longer joinable, so a second Stop, such as the destructor's,
  // passes through.
  if (thread_.joinable()) thread_.join();
}

}  // namespace server
