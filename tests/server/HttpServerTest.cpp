#include <httplib.h>

#include <thread>

#include "server/HttpServer.h"
#include "server/ServiceWorker.h"
#include "tests/server/RawClient.h"
#include "tests/server/ServiceFixture.h"

namespace server::test {
namespace {

class HttpServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    LUMORA_SKIP_WITHOUT_STORE();
    worker_ = std::make_unique<ServiceWorker>(store_.Options("http"));
    http_ = std::make_unique<HttpServer>(*worker_);
    port_ = http_->Bind(0);
    http_->Start();
  }

  // Takes the bare operation name and puts "/api/" before it. An empty ticket leaves the header
  // out altogether, which is how Login makes its first call.
  httplib::Result Post(httplib::Client& client, const std::string& op, const std::string& ticket,
                       const std::string& body) {
    httplib::Headers headers;
    if (!ticket.empty()) headers.emplace("X-Session-Ticket", ticket);
    return client.Post(("/api/" + op).c_str(), headers, body, "application/json");
  }

  // Creates the account if needed, then calls createNewUser with the new ticket, so later function
  // calls find a user record. Returns the player id and the ticket.
  std::pair<std::string, std::string> Login(httplib::Client& client, const std::string& customId) {
    auto result = Post(client, "loginWithCustomId", "",
                       json{{"customId", customId}, {"createAccount", true}}.dump());
    EXPECT_TRUE(result);
    // EXPECT_TRUE only records the failure, so this return keeps an empty result from being
    // dereferenced. The caller then gets two empty strings.
    if (!result) return {};
    json data = json::parse(result->body)["data"];
    std::string id = data["playerId"];
    std::string ticket = data["sessionTicket"];
    Post(
        client, "executeFunction", ticket,
        json{{"functionName", "createNewUser"}, {"functionParameter", {{"playFabID", id}}}}.dump());
    return {id, ticket};
  }

  TempDir dir_;
  TestStore store_{dir_};
  std::unique_ptr<ServiceWorker> worker_;
  std::unique_ptr<HttpServer> http_;
  int port_ = 0;
};

TEST_F(HttpServerTest, ServesTheApiWithTheTicketHeader) {
  httplib::Client client("127.0.0.1", port_);
  auto [id, ticket] = Login(client, "http-player");
  json call = {
      {"functionName", "updateGC"},
      {"functionParameter", {{"amount", 300}, {"isSubstracting", false}, {"playFabID", id}}}};
  auto result = Post(client, "executeFunction", ticket, call.dump());
  ASSERT_TRUE(result);
  EXPECT_EQ(result->status, 200);
  EXPECT_EQ(result->get_header_value("Content-Type"), "application/json");
  json body = json::parse(result->body);
  EXPECT_EQ(body["code"], 0);
  EXPECT_EQ(body["data"]["functionResult"], 300);

  Post(client, "updatePlayerStatistics", ticket,
       json{{"statistics", {{{"statisticName", "Earned GC"}, {"value", 12}}}}}.dump());
  for (int read = 0; read < 2; ++read) {  // the second answer comes from the cache
    auto board = Post(client, "getLeaderboard", ticket, R"({"statisticName":"Earned GC"})");
    ASSERT_TRUE(board);
    json rows = json::parse(board->body)["data"]["leaderboard"];
    ASSERT_EQ(rows.size(), 1u) << board->body;
    EXPECT_EQ(rows[0]["PlayFabId"], id);
    EXPECT_EQ(rows[0]["StatValue"], 12);
  }
}

// One request that must be refused, with both the HTTP status and the error code in the body. The
// name becomes part of the test name, so it has to be unique and free of spaces.
struct HttpErrorCase {
  const char* name;
  const char* method;
  const char* path;
  bool withTicket;
  std::string body;
  int status;
  ErrorCode code;
};

// GoogleTest finds this overload through the argument's namespace and prints the case name instead
// of raw bytes.
void PrintTo(const HttpErrorCase& c, std::ostream* out) {
  *out << c.name;
}

// A known path with the wrong method gets the same 404 as an unknown one. The oversized body is a
// single byte over the limit, so it tests the boundary itself.
const HttpErrorCase kHttpErrors[] = {
    {"NoTicket", "POST", "/api/getAccountInfo", false, "{}", 401, ErrorCode::NotAuthenticated},
    {"Malformed", "POST", "/api/executeFunction", true, "{oops", 400, ErrorCode::InvalidRequest},
    {"OtherPlayer", "POST", "/api/getPlayerData", true, R"({"playFabId":"0000000000000000"})", 403,
     ErrorCode::OtherPlayerRefused},
    {"UnknownOperation", "POST", "/api/formatDisk", true, "{}", 404, ErrorCode::UnknownOperation},
    {"OddOperationName", "POST", "/api/../etc", true, "{}", 404, ErrorCode::UnknownOperation},
    {"UnknownPath", "GET", "/index.html", false, "", 404, ErrorCode::UnknownOperation},
    {"WrongMethod", "GET", "/api/getAccountInfo", true, "", 404, ErrorCode::UnknownOperation},
    {"Oversized", "POST", "/api/updatePlayerData", true,
     std::string(BackendService::kMaxBodyBytes + 1, ' '), 413, ErrorCode::RequestTooLarge},
};

class HttpErrorTest : public HttpServerTest, public ::testing::WithParamInterface<HttpErrorCase> {};

TEST_P(HttpErrorTest, AnswersInTheJsonWireForm) {
  const HttpErrorCase& c = GetParam();
  httplib::Client client("127.0.0.1", port_);
  std::string ticket = c.withTicket ? Login(client, "errors").second : "";
  httplib::Headers headers;
  if (!ticket.empty()) headers.emplace("X-Session-Ticket", ticket);
  // GET requests carry no body, so the body field is ignored for those cases.
  auto result = std::string(c.method) == "GET"
                    ? client.Get(c.path, headers)
                    : client.Post(c.path, headers, c.body, "application/json");
  ASSERT_TRUE(result) << httplib::to_string(result.error());
  EXPECT_EQ(result->status, c.status);
  Response response = Response::Parse(result->body);
  EXPECT_EQ(response.code, c.code) << result->body;
  EXPECT_FALSE(response.message.empty());

  // A new connection is used, so the check does not depend on what the refused request did to the
  // first one.
  httplib::Client after("127.0.0.1", port_);
  auto health = after.Get("/health");
  ASSERT_TRUE(health);
  EXPECT_EQ(health->status, 200);
}

INSTANTIATE_TEST_SUITE_P(Requests, HttpErrorTest, ::testing::ValuesIn(kHttpErrors),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HttpServerTest, AnswersPipelinedRequestsInOrder) {
  RawClient client(port_);
  ASSERT_TRUE(client.Send(
      RawClient::Get("/health") +
      RawClient::Post("loginWithCustomId", "", R"({"customId":"piped","createAccount":true})") +
      RawClient::Get("/nowhere") + RawClient::Get("/health")));
  EXPECT_EQ(client.Read().status, 200);
  RawClient::Answer login = client.Read();
  EXPECT_EQ(login.status, 200);
  EXPECT_TRUE(Response::Parse(login.body).Data().contains("sessionTicket")) << login.body;
  EXPECT_EQ(client.Read().status, 404);
  EXPECT_EQ(client.Read().status, 200);
}

TEST_F(HttpServerTest, AnswersHeadAsGetWithoutABody) {
  // Pipelined, so a body sent after a HEAD answer would be read as the next answer's start.
  RawClient client(port_);
  auto head = [](const std::string& path) {
    return "HEAD " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
  };
  ASSERT_TRUE(client.Send(head("/health") + head("/nowhere") + RawClient::Get("/health") +
                          RawClient::Get("/nowhere")));
  RawClient::Answer headHealth = client.ReadHead();
  RawClient::Answer headMissing = client.ReadHead();
  RawClient::Answer getHealth = client.Read();
  RawClient::Answer getMissing = client.Read();
  EXPECT_EQ(headHealth.status, 200);
  EXPECT_EQ(getHealth.status, 200);
  EXPECT_EQ(headHealth.body, std::to_string(getHealth.body.size()));
  EXPECT_EQ(headMissing.status, 404);
  EXPECT_EQ(getMissing.status, 404);
  EXPECT_EQ(headMissing.body, std::to_string(getMissing.body.size()));
  EXPECT_EQ(Response::Parse(getHealth.body).Data().value("status", ""), "ok") << getHealth.body;
}

TEST_F(HttpServerTest, SaysContinueBeforeABodyThatWaitsForIt) {
  RawClient client(port_);
  const std::string body = R"({"customId":"patient","createAccount":true})";
  ASSERT_TRUE(
      client.Send("POST /api/loginWithCustomId HTTP/1.1\r\nExpect: 100-continue\r\n"
                  "Content-Length: " +
                  std::to_string(body.size()) + "\r\n\r\n"));
  EXPECT_EQ(client.Read().status, 100);
  ASSERT_TRUE(client.Send(body));
  EXPECT_EQ(client.Read().status, 200);
}

// Client c adds c + 1 on each of 50 calls, so client 0 must end at 50 and client 7 at 400. The
// different amounts make a mix-up between wallets visible.
TEST_F(HttpServerTest, ConcurrentClientsEachKeepTheirOwnBalance) {
  constexpr int kClients = 8;
  constexpr int kCalls = 50;
  // Sized before the threads start and never resized. Each thread writes only its own element, and
  // the values are read after the joins, so no lock is needed.
  std::vector<std::int64_t> finals(kClients, 0);
  std::vector<std::thread> threads;
  for (int c = 0; c < kClients; ++c) {
    threads.emplace_back([&, c] {
      httplib::Client client("127.0.0.1", port_);
      client.set_keep_alive(true);
      client.set_tcp_nodelay(true);
      auto [id, ticket] = Login(client, "parallel-" + std::to_string(c));
      // No playFabID is sent, so the ticket alone decides whose balance changes.
      json call = {{"functionName", "updateGC"},
                   {"functionParameter", {{"amount", c + 1}, {"isSubstracting", false}}}};
      for (int i = 0; i < kCalls; ++i) {
        auto result = Post(client, "executeFunction", ticket, call.dump());
        if (result && result->status == 200) {
          finals[c] = json::parse(result->body)["data"]["functionResult"];
        }
      }
    });
  }
  for (auto& thread : threads) thread.join();
  for (int c = 0; c < kClients; ++c) EXPECT_EQ(finals[c], (c + 1) * kCalls) << c;
}

}  // namespace
}  // namespace server::test
