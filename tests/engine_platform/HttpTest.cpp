/*
 * Checks that Http::Head turns a probe into a status: the server's own when one answers, 0 when
 * none does in time, or the value of a local responder whose prefix matches the URL. The tests
 * play the far end themselves, with an httplib server, bare loopback sockets or responder
 * functions. Answers are queued and reach the callback only when the main thread drains, so a test
 * usually sends, waits with WaitIdle, and then drains or steps a frame.
 */
#include "engine/platform/Http.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <future>
#include <optional>
#include <thread>

#include "engine/backends/headless/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/MainThread.h"

namespace engine {
namespace {

// An httplib server on a free loopback port, for the length of a test.
class TestServer {
 public:
  TestServer() {
    server_.Get("/ok", [](const httplib::Request&, httplib::Response& res) { res.status = 200; });
    server_.Get("/error",
                [](const httplib::Request&, httplib::Response& res) { res.status = 500; });
    server_.Get("/moved", [](const httplib::Request&, httplib::Response& res) {
      res.set_redirect("/ok", 301);
    });
    // Binding happens before the thread starts, so the port is known to Url() as soon as the
    // constructor returns.
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::yield();
  }
  ~TestServer() {
    // Makes listen_after_bind return; without it the join below would wait forever.
    server_.stop();
    thread_.join();
  }
  std::string Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }

 private:
  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
};

// A loopback TCP socket bound to a free port; listening or not.
class RawSocket {
 public:
  explicit RawSocket(bool listen) {
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    // The address was bound with port 0, which lets the kernel pick a free port; getsockname reads
    // back which one.
    socklen_t len = sizeof addr;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    // When listening, the kernel completes connections even if nobody calls accept, so a client
    // connects and then waits for a reply. When not listening, the connection is refused.
    if (listen) ::listen(fd_, 8);
  }
  ~RawSocket() { Close(); }
  void Close() {
    if (fd_ >= 0) ::close(fd_);
    // Keeps the destructor from closing the same number again after an explicit Close, when it may
    // already belong to another descriptor.
    fd_ = -1;
  }
  int fd() const { return fd_; }
  std::string Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }

 private:
  int fd_ = -1;
  int port_ = 0;
};

class HttpTest : public ::testing::Test {
 protected:
  void SetUp() override { Engine::Reset(); }
  void TearDown() override {
    // Requests still running are waited for before their responders are taken away; the reset then
    // drops answers not yet delivered.
    Http::WaitIdle();
    Http::ClearLocalResponders();
    Engine::Reset();
  }

  // Sends a probe and returns its status once it has been delivered by a drain.
  std::optional<int> Probe(const std::string& url, double timeout = 5) {
    // Empty means the callback has not run, which must stay distinct from a delivered status of 0.
    std::optional<int> status;
    Http::Head(url, timeout, [&](int s) { status = s; });
    Http::WaitIdle();
    EXPECT_FALSE(status) << "answered before the main thread drained";
    // The callback writes to the local above by reference, so it has to run here, before the
    // function returns.
    MainThread::Drain();
    return status;
  }
};

TEST_F(HttpTest, AnyServerAnswerGivesItsStatusOnTheMainThreadAtTheNextFrame) {
  TestServer server;
  // "/missing" has no handler, so httplib answers 404. "/moved" must report its own 301 and not
  // the 200 of the page it points to, which shows that redirects are not followed.
  const std::vector<std::pair<const char*, int>> cases = {
      {"/ok", 200}, {"/missing", 404}, {"/error", 500}, {"/moved", 301}};
  HeadlessBackend app;
  for (auto& [path, expected] : cases) {
    SCOPED_TRACE(path);
    std::optional<int> status;
    std::thread::id thread;
    Http::Head(server.Url(path), 5, [&](int s) {
      status = s;
      thread = std::this_thread::get_id();
    });
    Http::WaitIdle();
    EXPECT_FALSE(status);
    app.Step();
    EXPECT_EQ(status, expected);
    EXPECT_EQ(thread, std::this_thread::get_id());
  }
}

TEST_F(HttpTest, NoAnswerGivesZero) {
  // Binding and then closing yields a port number on which nothing listens.
  RawSocket closed(false);
  const std::string closedUrl = closed.Url("/");
  closed.Close();
  RawSocket silent(true);  // accepts connections into its backlog, never replies
  TestServer plain;
  std::string tlsToPlain = plain.Url("/ok");
  tlsToPlain.replace(0, 4, "https");

  const std::vector<std::pair<const char*, std::string>> cases = {
      {"closed port", closedUrl},
      {"silent server", silent.Url("/probe")},
      {"TLS to a plain server", tlsToPlain},
      {"not a URL", "127.0.0.1/probe"},
      {"unsupported scheme", "ftp://127.0.0.1/probe"},
      {"no host", "http:///probe"},
  };
  for (auto& [name, url] : cases) {
    SCOPED_TRACE(name);
    // Malformed URLs take the same path as network failures: Probe also checks that their 0
    // arrives through a drain and not from within Head.
    EXPECT_EQ(Probe(url, 0.3), 0);
  }
}

TEST_F(HttpTest, ATimeOutOfZeroGivesZero) {
  TestServer server;
  // The server would answer 200, so 0 shows that a time-out of zero leaves no time at all and does
  // not mean "no limit".
  EXPECT_EQ(Probe(server.Url("/ok"), 0), 0);
}

// Sends the start of a reply and then one byte at a time, each well within the library's
// per-read time-out: only a deadline on the whole request ends the probe before it completes.
TEST_F(HttpTest, TheTimeOutCoversTheWholeRequestNotEachRead) {
  RawSocket listener(true);
  std::atomic<bool> stop{false};
  std::thread trickle([&] {
    const int conn = ::accept(listener.fd(), nullptr, nullptr);
    if (conn < 0) return;
    auto send = [&](std::string_view s) {
      // The client closes the connection at its deadline; without MSG_NOSIGNAL the next send could
      // raise SIGPIPE and end the test process.
      return ::send(conn, s.data(), s.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(s.size());
    };
    bool ok = send("HTTP/1.1 200 OK\r\nX-Slow: ");
    // 400 bytes at 50 ms apart take about 20 s, far beyond the 0.5 s deadline, so the header
    // cannot be completed in time.
    for (int i = 0; ok && !stop && i < 400; ++i) {
      ok = send("a");
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    if (ok) send("\r\nContent-Length: 0\r\n\r\n");
    ::close(conn);
  });

  EXPECT_EQ(Probe(listener.Url("/probe"), 0.5), 0);
  // Ends the loop after its current 50 ms pause even if sending still works, so the join is short.
  stop = true;
  trickle.join();
}

TEST_F(HttpTest, ALocalResponderAnswersWithoutTheNetwork) {
  RawSocket closed(false);
  const std::string base = closed.Url("");
  closed.Close();
  std::vector<std::string> asked;
  // Responders run away from the main thread, so the list they share is guarded.
  std::mutex mutex;
  auto responder = [&](int status) {
    return [&, status](const std::string& url) {
      std::lock_guard lock(mutex);
      asked.push_back(url);
      return status;
    };
  };
  // Both prefixes match "/probe/599", and the different statuses, 201 and 204, show which
  // responder was asked.
  Http::SetLocalResponder(base + "/", responder(201));
  Http::SetLocalResponder(base + "/probe/", responder(204));

  EXPECT_EQ(Probe(base + "/probe/599"), 204);  // the longest prefix wins
  EXPECT_EQ(Probe(base + "/other"), 201);
  EXPECT_EQ(asked, (std::vector<std::string>{base + "/probe/599", base + "/other"}));

  Http::SetLocalResponder(base + "/probe/", responder(0));  // replaces it
  EXPECT_EQ(Probe(base + "/probe/599"), 0);

  Http::SetLocalResponder(base + "/probe/", nullptr);
  Http::SetLocalResponder(base + "/", nullptr);
  EXPECT_EQ(Probe(base + "/probe/599"), 0);  // the closed port again
  // Two calls before the replacement and one to the replacing responder, whose 0 is passed on as
  // it is; the last probe found no responder and added nothing.
  EXPECT_EQ(asked.size(), 3u);
}

TEST_F(HttpTest, AResponderThatHangsHitsTheTimeOut) {
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  // The responder holds its own copy of the shared future, so its wait does not depend on this
  // function's locals.
  Http::SetLocalResponder("http://backend.local/", [released](const std::string&) {
    released.wait();
    return 200;
  });

  std::optional<int> status;
  Http::Head("http://backend.local/probe", 0.2, [&](int s) { status = s; });
  // The answer is posted at the deadline while the responder still hangs.
  for (int i = 0; i < 10000 && !status; ++i) {
    // Draining up to 10000 times, 1 ms apart, bounds the wait to roughly ten seconds or a little
    // more if the answer never comes.
    MainThread::Drain();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_EQ(status, 0);
  // Lets the responder return, so that the WaitIdle in TearDown is not left waiting on it.
  release.set_value();
}

TEST_F(HttpTest, AnswersToRequestsMadeBeforeAnEngineResetAreDropped) {
  Http::SetLocalResponder("http://backend.local/", [](const std::string&) { return 200; });
  bool called = false;
  Http::Head("http://backend.local/probe", 5, [&](int) { called = true; });
  Http::WaitIdle();
  // The answer is already queued at this point, so it is the reset that must discard it before the
  // drain.
  Engine::Reset();
  MainThread::Drain();
  EXPECT_FALSE(called);

  EXPECT_EQ(Probe("http://backend.local/probe"), 200);  // new requests are answered
}

}  // namespace
}  // namespace engine
