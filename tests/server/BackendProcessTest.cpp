// The real lumora-backend executable: shutdown, durability across a kill, the title command.
#include <httplib.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <vector>

#include "tests/server/BackendProcess.h"
#include "tests/server/ServiceFixture.h"

namespace server::test {
namespace {

json Post(httplib::Client& client, const std::string& op, const std::string& ticket,
          const json& body) {
  httplib::Headers headers;
  if (!ticket.empty()) headers.emplace("X-Session-Ticket", ticket);
  auto result = client.Post(("/api/" + op).c_str(), headers, body.dump(), "application/json");
  return result ? json::parse(result->body) : json();
}

class BackendProcessTest : public ::testing::Test {
 protected:
  void SetUp() override { LUMORA_SKIP_WITHOUT_STORE(); }

  // lumora-backend's store arguments followed by `more`.
  std::vector<std::string> Args(std::vector<std::string> more) {
    std::vector<std::string> args = store_.BackendArgs("process");
    args.insert(args.end(), more.begin(), more.end());
    return args;
  }

  TempDir dir_;
  TestStore store_{dir_};
};

TEST_F(BackendProcessTest, AnAcknowledgedWriteSurvivesAKill) {
  {
    BackendProcess backend(Args({"--port", "0"}));
    int port = backend.Port();
    ASSERT_GT(port, 0);
    httplib::Client client("127.0.0.1", port);
    json login =
        Post(client, "loginWithCustomId", "", {{"customId", "killed"}, {"createAccount", true}});
    std::string ticket = login["data"]["sessionTicket"];
    Post(client, "executeFunction", ticket, {{"functionName", "createNewUser"}});
    json gc = Post(client, "executeFunction", ticket,
                   {{"functionName", "updateGC"},
                    {"functionParameter", {{"amount", 900}, {"isSubstracting", false}}}});
    ASSERT_EQ(gc["data"]["functionResult"], 900);  // acknowledged

    backend.Signal(SIGKILL);
    int status = backend.Wait();
    EXPECT_TRUE(WIFSIGNALED(status));
  }
  BackendService reopened(store_.Options("process"));
  Response login = reopened.Handle({"loginWithCustomId", "", R"({"customId":"killed"})"});
  ASSERT_TRUE(login.Ok()) << login.message;
  Response gc = reopened.Handle(
      {"executeFunction", login.Data()["sessionTicket"],
       R"({"functionName":"updateGC","functionParameter":{"amount":0,"isSubstracting":false}})"});
  EXPECT_EQ(gc.Data()["functionResult"], 900);
}

class BackendShutdownTest : public BackendProcessTest, public ::testing::WithParamInterface<int> {};

TEST_P(BackendShutdownTest, StopsCleanlyOnSignal) {
  BackendProcess backend(Args({"--port", "0"}));
  int port = backend.Port();
  ASSERT_GT(port, 0);
  httplib::Client client("127.0.0.1", port);
  auto health = client.Get("/health");
  ASSERT_TRUE(health);
  EXPECT_EQ(health->status, 200);

  backend.Signal(GetParam());
  EXPECT_EQ(backend.ReadLine(), "lumora-backend stopped");
  int status = backend.Wait();
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

INSTANTIATE_TEST_SUITE_P(Signals, BackendShutdownTest, ::testing::Values(SIGINT, SIGTERM),
                         [](const auto& info) {
                           return info.param == SIGINT ? "SIGINT" : "SIGTERM";
                         });

TEST_F(BackendProcessTest, TitleCommandEditsTitleData) {
  {
    BackendProcess set(Args({"title", "set", "force_update", "true"}));
    EXPECT_EQ(set.Wait(), 0);
  }
  {
    BackendProcess get(Args({"title", "get", "force_update"}));
    EXPECT_EQ(get.ReadLine(), "true");
    EXPECT_EQ(get.Wait(), 0);
  }
  {
    BackendProcess missing(Args({"title", "get", "androidVersion"}));
    int status = missing.Wait();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1);
  }
  BackendService service(store_.Options("process"));
  Response login =
      service.Handle({"loginWithCustomId", "", R"({"customId":"reader","createAccount":true})"});
  Response title = service.Handle({"getTitleData", login.Data()["sessionTicket"], "{}"});
  EXPECT_EQ(title.Data()["data"], (json{{"force_update", "true"}}));
}

TEST_F(BackendProcessTest, RefusesToStartWithoutOneDatabaseOrPort) {
  for (std::vector<std::string> args :
       {std::vector<std::string>{"--port", "0"}, std::vector<std::string>{"--db", "x.db"},
        std::vector<std::string>{"--db", "x.db", "--port", "70000"},
        std::vector<std::string>{"--db", "x.db", "--pg", "postgresql:///x", "--port", "0"}}) {
    BackendProcess backend(args);
    int status = backend.Wait();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2);
  }
}

}  // namespace
}  // namespace server::test
