// The real lumora-backend under many, slow and broken connections on loopback.
#include <httplib.h>

#include <vector>

#include "tests/server/BackendProcess.h"
#include "tests/server/RawClient.h"
#include "tests/server/ServiceFixture.h"

namespace server::test {
namespace {

class ConnectionTest : public ::testing::Test {
 protected:
  // Starts the backend with `extra` options; false when it did not come up.
  bool Start(std::vector<std::string> extra = {}) {
    std::vector<std::string> args = {"--db", dir_.File("connections.db"), "--port", "0"};
    args.insert(args.end(), extra.begin(), extra.end());
    backend_ = std::make_unique<BackendProcess>(args);
    port_ = backend_->Port();
    return port_ > 0;
  }

  // A complete answer to /health on a fresh connection.
  bool HealthAnswers() {
    RawClient client(port_);
    if (!client.connected() || !client.Send(RawClient::Get("/health"))) return false;
    RawClient::Answer answer = client.Read();
    return answer.status == 200 && Response::Parse(answer.body).Ok();
  }

  TempDir dir_;
  std::unique_ptr<BackendProcess> backend_;
  int port_ = 0;
};

// More kept-alive connections than any thread-per-connection pool would hold, each served,
// left idle and served again.
TEST_F(ConnectionTest, ServesEveryKeptAliveConnectionAgainAfterItWasIdle) {
  ASSERT_TRUE(Start());
  constexpr int kConnections = 400;
  std::vector<RawClient> clients;
  for (int i = 0; i < kConnections; ++i) {
    clients.emplace_back(port_);
    ASSERT_TRUE(clients.back().connected()) << i;
    ASSERT_TRUE(clients.back().Send(RawClient::Get("/health")));
  }
  for (int i = 0; i < kConnections; ++i) ASSERT_EQ(clients[i].Read().status, 200) << i;
  for (int i = kConnections - 1; i >= 0; --i) {
    ASSERT_TRUE(clients[i].Send(RawClient::Get("/health")));
    ASSERT_EQ(clients[i].Read().status, 200) << i;
  }
}

// Clients that send a header line now and then hold no thread: everyone else is served.
TEST_F(ConnectionTest, SlowClientsDoNotHoldUpOthers) {
  ASSERT_TRUE(Start());
  constexpr int kSlow = 300;
  std::vector<RawClient> slow;
  for (int i = 0; i < kSlow; ++i) {
    slow.emplace_back(port_);
    ASSERT_TRUE(slow.back().Send("POST /api/getAccountInfo HTTP/1.1\r\nHost: 127.0.0.1\r\n"));
  }
  for (int round = 0; round < 3; ++round) {
    for (auto& client : slow) ASSERT_TRUE(client.Send("X-Slow: " + std::to_string(round) + "\r\n"));
    EXPECT_TRUE(HealthAnswers()) << round;
  }
  httplib::Client client("127.0.0.1", port_);
  client.set_read_timeout(10, 0);
  auto login = client.Post("/api/loginWithCustomId", R"({"customId":"busy","createAccount":true})",
                           "application/json");
  ASSERT_TRUE(login);
  EXPECT_EQ(login->status, 200) << login->body;
}

struct DeadlineCase {
  const char* name;
  std::string bytes;  // sent, then nothing more
  int status;         // the answer before the close; 0: closed without one
};

void PrintTo(const DeadlineCase& c, std::ostream* out) {
  *out << c.name;
}

class DeadlineTest : public ConnectionTest, public ::testing::WithParamInterface<DeadlineCase> {};

TEST_P(DeadlineTest, EndsAConnectionThatStalls) {
  ASSERT_TRUE(Start({"--header-timeout", "0.3", "--body-timeout", "0.3", "--idle-timeout", "0.3"}));
  RawClient client(port_);
  ASSERT_TRUE(client.Send(GetParam().bytes));
  if (GetParam().status != 0) {
    RawClient::Answer answer = client.Read();
    EXPECT_EQ(answer.status, GetParam().status);
    ErrorCode expected = answer.status == 408 ? ErrorCode::RequestTimeout : ErrorCode::Ok;
    EXPECT_EQ(Response::Parse(answer.body).code, expected) << answer.body;
  }
  EXPECT_TRUE(client.ClosedByServer());
  EXPECT_TRUE(HealthAnswers());
}

INSTANTIATE_TEST_SUITE_P(
    Stalls, DeadlineTest,
    ::testing::Values(
        DeadlineCase{"HeadersNeverEnd", "GET /health HTTP/1.1\r\nHost: 127.0.0.1\r\n", 408},
        DeadlineCase{"BodyNeverEnds",
                     "POST /api/getAccountInfo HTTP/1.1\r\nContent-Length: 100\r\n\r\n{", 408},
        DeadlineCase{"IdleAfterAnAnswer", RawClient::Get("/health"), 200},
        DeadlineCase{"NeverSpoke", "", 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ConnectionTest, AnswersConnectionsAboveTheCapWith503) {
  constexpr int kCap = 6;
  ASSERT_TRUE(Start({"--max-connections", std::to_string(kCap)}));
  std::vector<RawClient> held;
  for (int i = 0; i < kCap; ++i) {
    held.emplace_back(port_);
    ASSERT_TRUE(held.back().Send(RawClient::Get("/health")));
    ASSERT_EQ(held.back().Read().status, 200) << i;
  }
  RawClient refused(port_);
  ASSERT_TRUE(refused.Send(RawClient::Get("/health")));
  RawClient::Answer answer = refused.Read();
  EXPECT_EQ(answer.status, 503);
  EXPECT_EQ(Response::Parse(answer.body).code, ErrorCode::ServiceUnavailable) << answer.body;
  EXPECT_TRUE(refused.ClosedByServer());

  held.pop_back();  // frees a place
  bool served = false;
  for (int attempt = 0; attempt < 50 && !served; ++attempt) {
    served = HealthAnswers();  // the server may not yet have seen the close
    if (!served) usleep(20'000);
  }
  EXPECT_TRUE(served);
}

TEST_F(ConnectionTest, StopsOnSigtermWithConnectionsOpen) {
  ASSERT_TRUE(Start());
  std::vector<RawClient> idle;
  for (int i = 0; i < 200; ++i) {
    idle.emplace_back(port_);
    ASSERT_TRUE(idle.back().Send(i % 2 ? RawClient::Get("/health") : "GET /health HTTP/1.1\r\n"));
  }
  ASSERT_TRUE(HealthAnswers());
  backend_->Signal(SIGTERM);
  EXPECT_EQ(backend_->ReadLine(), "lumora-backend stopped");
  int status = backend_->Wait();
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  for (auto& client : idle) EXPECT_TRUE(client.ClosedByServer());
}

}  // namespace
}  // namespace server::test
