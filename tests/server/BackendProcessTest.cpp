// The real lumora-backend executable: shutdown, durability across a kill, the title command.
#include <httplib.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <thread>
#include <vector>

#include "tests/server/BackendProcess.h"
#include "tests/server/ServiceFixture.h"

namespace server::test {
namespace {

// Gives a null value when no HTTP answer came, which callers can tell from a refusal, since a
// refusal's body is parsed whatever its status. An empty ticket sends no header.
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
    // Tests that open the store themselves pass the same name, "process", to reach the database
    // the child process used.
    std::vector<std::string> args = store_.BackendArgs("process");
    args.insert(args.end(), more.begin(), more.end());
    return args;
  }

  // Declared before the store because the store is built from it; members are destroyed in
  // reverse, so the folder also outlasts the store.
  TempDir dir_;
  TestStore store_{dir_};
};

TEST_F(BackendProcessTest, AnAcknowledgedWriteSurvivesAKill) {
  // Lives outside the block so that the value is still there after the process and its client are
  // gone.
  std::int64_t acknowledged = 0;
  {
    // Port 0 lets the system pick a free port. Port() then reads it from the first output line,
    // which also makes the test wait until that line has been printed.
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
    ASSERT_TRUE(gc["data"]["functionResult"].is_number_integer()) << gc.dump();
    acknowledged = gc["data"]["functionResult"];  // the starting coins and the 900

    // SIGKILL cannot be caught, so no shutdown code runs and whatever was acknowledged must
    // already be in the store.
    backend.Signal(SIGKILL);
    int status = backend.Wait();
    EXPECT_TRUE(WIFSIGNALED(status));
  }
  // This login does not ask for an account to be created, so the account has to have survived
  // along with the balance.
  BackendService reopened(store_.Options("process"));
  Response login = reopened.Handle({"loginWithCustomId", "", R"({"customId":"killed"})"});
  ASSERT_TRUE(login.Ok()) << login.message;
  Response gc = reopened.Handle(
      {"executeFunction", login.Data()["sessionTicket"],
       R"({"functionName":"updateGC","functionParameter":{"amount":0,"isSubstracting":false}})"});
  EXPECT_EQ(gc.Data()["functionResult"], acknowledged);
}

// Two processes on one database, clients writing through the first when it is killed: they
// carry on through the second, and every acknowledged change is there exactly once.
TEST_F(BackendProcessTest, AKilledProcessLosesNoAcknowledgedChangeAndTheOtherServesOn) {
  if (!TestStore::Postgres()) GTEST_SKIP() << "a SQLite file is served by one process only";
  BackendProcess first(Args({"--port", "0", "--rate-limit", "0"}));
  BackendProcess second(Args({"--port", "0", "--rate-limit", "0"}));
  const int ports[] = {first.Port(), second.Port()};
  ASSERT_GT(ports[0], 0);
  ASSERT_GT(ports[1], 0);

  constexpr int kClients = 4;
  constexpr int kChanges = 60;
  // Each thread writes only to its own Client, so these fields need no lock; the running total is
  // shared and therefore atomic.
  struct Client {
    std::string ticket;
    std::vector<std::int64_t> acknowledged;
    int unanswered = 0;  // failed changes, which may or may not have been made
  };
  // Sized once, before the threads start, since they hold references to the elements and these
  // must not move.
  std::vector<Client> clients(kClients);
  for (int i = 0; i < kClients; ++i) {
    httplib::Client http("127.0.0.1", ports[0]);
    json login = Post(http, "loginWithCustomId", "",
                      {{"customId", "carried-" + std::to_string(i)}, {"createAccount", true}});
    // Issued by the first process but later shown to the second, so the sessions must be found
    // through the shared database.
    clients[i].ticket = login["data"]["sessionTicket"];
    Post(http, "executeFunction", clients[i].ticket, {{"functionName", "createNewUser"}});
  }
  const json change = {{"functionName", "updateGC"},
                       {"functionParameter", {{"amount", 1}, {"isSubstracting", false}}}};
  std::atomic<int> acknowledged = 0;
  std::vector<std::thread> threads;
  for (auto& client : clients) {
    threads.emplace_back([&] {
      int target = 0;
      auto http = std::make_unique<httplib::Client>("127.0.0.1", ports[target]);
      http->set_read_timeout(5);
      for (int i = 0; i < kChanges; ++i) {
        json answer = Post(*http, "executeFunction", client.ticket, change);
        // Post gives a null value when the connection broke, and contains is false for that, so
        // such a change falls through to the unanswered ones.
        if (answer.contains("data") && answer["data"]["functionResult"].is_number()) {
          client.acknowledged.push_back(answer["data"]["functionResult"]);
          ++acknowledged;
          continue;
        }
        ++client.unanswered;
        target = 1;  // the balancer takes the dead process out
        http = std::make_unique<httplib::Client>("127.0.0.1", ports[target]);
      }
    });
  }
  while (acknowledged.load() < kClients * kChanges / 3) std::this_thread::yield();
  // The kill comes once 4 * 60 / 3 = 80 of the 240 changes have been acknowledged, while the
  // clients are still writing.
  first.Signal(SIGKILL);
  EXPECT_TRUE(WIFSIGNALED(first.Wait()));
  // The results are read only after the join, as the threads fill them without a lock.
  for (auto& thread : threads) thread.join();

  httplib::Client survivor("127.0.0.1", ports[1]);
  for (const auto& client : clients) {
    ASSERT_FALSE(client.acknowledged.empty());
    for (std::size_t i = 1; i < client.acknowledged.size(); ++i) {
      // Each change adds 1, so neighbouring results normally differ by 1. If the unanswered change
      // was made before the kill, one step is 2, as in 10, 11, 13. A step below 1 means a lost
      // change, a larger one than allowed a doubled change.
      std::int64_t step = client.acknowledged[i] - client.acknowledged[i - 1];
      EXPECT_GE(step, 1) << "an acknowledged change was lost";
      EXPECT_LE(step, 1 + client.unanswered) << "a change was counted twice";
    }
    EXPECT_LE(client.unanswered, 1);  // only the change in flight at the kill
    // With at most one change unanswered, at least 60 - 1 = 59 were acknowledged.
    EXPECT_GE(client.acknowledged.size(), static_cast<std::size_t>(kChanges - 1));
    json stored = Post(survivor, "executeFunction", client.ticket,
                       {{"functionName", "updateGC"},
                        {"functionParameter", {{"amount", 0}, {"isSubstracting", false}}}});
    // Adding 0 through the surviving process reads the balance, which must be the last one the
    // client was told.
    EXPECT_EQ(stored["data"]["functionResult"], client.acknowledged.back());
  }
}

// Inherits the store arguments and the skip from the process test; the parameter is the signal to
// send.
class BackendShutdownTest : public BackendProcessTest, public ::testing::WithParamInterface<int> {};

TEST_P(BackendShutdownTest, StopsCleanlyOnSignal) {
  BackendProcess backend(Args({"--port", "0"}));
  int port = backend.Port();
  ASSERT_GT(port, 0);
  httplib::Client client("127.0.0.1", port);
  // An answer here shows that the server is really serving, so the signal reaches a running server
  // and not one still starting.
  auto health = client.Get("/health");
  ASSERT_TRUE(health);
  EXPECT_EQ(health->status, 200);

  backend.Signal(GetParam());
  // Waits for the next output line. If the process ended without the message, ReadLine returns an
  // empty string and the check fails.
  EXPECT_EQ(backend.ReadLine(), "lumora-backend stopped");
  int status = backend.Wait();
  // The exit status has a meaning only after a normal exit, so that is asserted first.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

INSTANTIATE_TEST_SUITE_P(Signals, BackendShutdownTest, ::testing::Values(SIGINT, SIGTERM),
                         [](const auto& info) {
                           // Any value other than SIGINT is named SIGTERM, so a further signal in
                           // the list needs a name of its own here.
                           return info.param == SIGINT ? "SIGINT" : "SIGTERM";
                         });

// lumora-backend bounds a credit by the largest win of the game's own slot data: GrillKing's
// burger jackpot goes through, a credit no spin or feature can pay does not.
TEST_F(BackendProcessTest, RefusesACreditBeyondTheLargestWinOfTheGamesData) {
  BackendProcess backend(Args({"--port", "0"}));
  int port = backend.Port();
  ASSERT_GT(port, 0);
  httplib::Client client("127.0.0.1", port);
  json login =
      Post(client, "loginWithCustomId", "", {{"customId", "bounded"}, {"createAccount", true}});
  std::string ticket = login["data"]["sessionTicket"];
  Post(client, "executeFunction", ticket, {{"functionName", "createNewUser"}});
  auto credit = [&](std::int64_t amount) {
    return Post(client, "executeFunction", ticket,
                {{"functionName", "updateGC"},
                 {"functionParameter", {{"amount", amount}, {"isSubstracting", false}}}});
  };
  // Both amounts fit in a signed 32-bit number, whose limit is 2147483647, so the second is
  // refused for its size as a win and not for overflowing.
  json jackpot = credit(150000000);
  EXPECT_TRUE(jackpot["data"]["functionResult"].is_number_integer()) << jackpot.dump();
  json beyond = credit(2000000000);
  EXPECT_EQ(beyond.value("code", 0), static_cast<int>(ErrorCode::ImplausibleAmount))
      << beyond.dump();
}

TEST_F(BackendProcessTest, TitleCommandEditsTitleData) {
  {
    // Each command runs in a process of its own and has ended before the next one starts, so the
    // value can only be passed on through the store.
    BackendProcess set(Args({"title", "set", "force_update", "true"}));
    EXPECT_EQ(set.Wait(), 0);
  }
  {
    BackendProcess get(Args({"title", "get", "force_update"}));
    EXPECT_EQ(get.ReadLine(), "true");
    EXPECT_EQ(get.Wait(), 0);
  }
  {
    // A key that was never set ends with status 1, which differs from the 2 given for unusable
    // start arguments.
    BackendProcess missing(Args({"title", "get", "androidVersion"}));
    int status = missing.Wait();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1);
  }
  BackendService service(store_.Options("process"));
  Response login =
      service.Handle({"loginWithCustomId", "", R"({"customId":"reader","createAccount":true})"});
  Response title = service.Handle({"getTitleData", login.Data()["sessionTicket"], "{}"});
  // The whole map is compared, so asking for the missing key must not have created it.
  EXPECT_EQ(title.Data()["data"], (json{{"force_update", "true"}}));
}

TEST_F(BackendProcessTest, RefusesToStartWithoutOneDatabaseOrPort) {
  // In turn: no database, no port, a port above the largest possible 65535, and two databases at
  // once.
  for (std::vector<std::string> args :
       {std::vector<std::string>{"--port", "0"}, std::vector<std::string>{"--db", "x.db"},
        std::vector<std::string>{"--db", "x.db", "--port", "70000"},
        std::vector<std::string>{"--db", "x.db", "--pg", "postgresql:///x", "--port", "0"}}) {
    BackendProcess backend(args);
    // Returns only because the process gives up by itself; one that began to serve would keep the
    // test waiting here.
    int status = backend.Wait();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2);
  }
}

}  // namespace
}  // namespace server::test
