/*
 * Checks how the connection checker judges its probe and what it does with the verdict. The probed
 * address is played by an in-process responder, a closed local port or a small HTTP server on the
 * loopback address. A check ends in one of two callbacks, reached while RunUntil steps the app. A
 * check made with the popup also publishes a status, which the fixture collects; a lost connection
 * then shows the panel and pauses the tick timer until a retry gets an answer. Settings and
 * responders are shared by the whole process, so the order in which a test sets them matters.
 */
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fstream>
#include <httplib.h>
#include <thread>
#include <string>
#include <vector>

#include "engine/platform/Http.h"
#include "game/backend/BackendConfig.h"
#include "game/scenes/GameManagers.h"
#include "engine/ui/Button.h"
#include "game/frame/InternetConnectionChecker.h"
#include "game/frame/TickTimer.h"
#include "game/frame/constants/DeploymentSettings.h"
#include "tests/scenes/ScenesFixture.h"

namespace lumora::test {
namespace {

using Game::GlobalConstants::DeploymentSettings;
using Game::Utility::InternetConnectionChecker;
using Game::Utility::TickTimer;

// A port on this machine that nothing listens on.
int ClosedPort() {
  const int s = ::socket(AF_INET, SOCK_STREAM, 0);
  // Zeroed, so the port is 0 and bind lets the system pick a free one.
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
  // Reads back the port the system picked. The socket is closed right after without ever
  // listening, so a connection to that port is refused.
  socklen_t len = sizeof a;
  ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &len);
  ::close(s);
  // The address holds the port in network byte order; the URL needs it in host order.
  return ntohs(a.sin_port);
}

// A checker with its lost panel and retry button, and a tick timer beside it.
class ConnectionCheckerTest : public ScenesFixture {
 protected:
  void SetUp() override {
    ScenesFixture::SetUp();
    engine::SceneObject* root = engine::SceneObject::Create("Root");
    // Inactive while it is put together, so the checker already has its panel and button when it
    // becomes active.
    root->SetActive(false);
    timer = root->AddComponent<TickTimer>();
    panel = engine::SceneObject::Create("LostPanel", root);
    panel->SetActive(false);
    retry = engine::SceneObject::Create("Retry", panel)->AddComponent<engine::Button>();
    checker = root->AddComponent<InternetConnectionChecker>();
    checker->internetLostPopup = panel;
    checker->retryButton = retry;
    root->SetActive(true);
  }
  void TearDown() override {
    ScenesFixture::TearDown();
    // ProbeClosedPort replaces the settings for the whole process, so they are loaded again for
    // the next test.
    DeploymentSettings::Load();
  }

  // Answers the probe address with `status` in-process.
  static void Answer(int status) {
    // The responder is tied to the address as it is at this call. After a change of the setting,
    // call it again.
    engine::Http::SetLocalResponder(InternetConnectionChecker::INTERNET_CHECK_URL(),
                                    [status](const std::string&) { return status; });
  }
  // Points the probe at a closed port of this machine.
  void ProbeClosedPort() {
    const std::string file = (dir_ / "settings.json").string();
    // The temporary stream is closed at the end of the statement, so the file is complete on disk
    // before Load reads it.
    std::ofstream(file) << "{\"INTERNET_CHECK_URL\": \"http://127.0.0.1:" << ClosedPort()
                        << "/health\"}";
    ASSERT_TRUE(DeploymentSettings::Load(file));
  }
  // Runs one check without the popup; "online" or "offline".
  std::string Check() {
    std::string result;
    checker->CheckInternet([&] { result = "online"; }, [&] { result = "offline"; }, false);
    // The callbacks write to a local, so the wait has to end before the return. If neither
    // callback comes in time, the expectation fails and the result is empty.
    EXPECT_TRUE(RunUntil([&] { return !result.empty(); }, 10));
    return result;
  }

  TickTimer* timer = nullptr;
  engine::SceneObject* panel = nullptr;
  engine::Button* retry = nullptr;
  InternetConnectionChecker* checker = nullptr;
  std::vector<bool> statuses;
  // Declared after statuses: members are destroyed in reverse order, so the subscription goes
  // before the vector its handler writes to.
  engine::Event<bool>::Subscription s =
      InternetConnectionChecker::OnInternetConnectionStatusChanged.Add(
          [this](bool connected) { statuses.push_back(connected); });
};

TEST_F(ConnectionCheckerTest, AnyAnswerOfTheServerCountsAsOnline) {
  for (int status : {200, 404, 500}) {
    Answer(status);
    EXPECT_EQ(Check(), "online") << status;
  }
  // Status 0 stands for no HTTP answer at all, unlike 404 or 500, which still prove that a server
  // was reached.
  Answer(0);
  EXPECT_EQ(Check(), "offline");
  EXPECT_TRUE(statuses.empty());  // checks without the popup set no status
}

TEST_F(ConnectionCheckerTest, AClosedPortIsOffline) {
  ProbeClosedPort();
  EXPECT_EQ(Check(), "offline");
}

TEST_F(ConnectionCheckerTest, TheEmbeddedBackendAnswersTheProbe) {
  ProbeClosedPort();
  InternetConnectionChecker::AnswerProbeLocally();
  EXPECT_EQ(Check(), "online");
  InternetConnectionChecker::AnswerProbeLocally(false);
  // With the local answer withdrawn the probe goes to the closed port again, so the "online" above
  // came from the responder alone.
  EXPECT_EQ(Check(), "offline");
}

TEST_F(ConnectionCheckerTest, ALostConnectionShowsThePanelAndPausesTheTicksUntilARetry) {
  int ticks = 0;
  auto tick = TickTimer::OnUpdateTick.Add([&] { ++ticks; });
  Answer(0);
  checker->CheckInternet({}, {}, true);
  ASSERT_TRUE(RunUntil([&] { return !statuses.empty(); }, 10));
  EXPECT_EQ(statuses, std::vector<bool>{false});
  EXPECT_FALSE(checker->isConnected);
  EXPECT_TRUE(panel->ActiveSelf());
  EXPECT_TRUE(timer->pauseGame);
  // Drops the ticks counted before the connection was lost; only those during the pause matter.
  ticks = 0;
  // A condition that never holds turns RunUntil into a plain wait.
  RunUntil([] { return false; }, 1);
  EXPECT_EQ(ticks, 0);

  Answer(404);
  ASSERT_TRUE(app.Tap("Root/LostPanel/Retry"));
  // The button is disabled while its own check runs, so a second press cannot start another.
  EXPECT_FALSE(retry->Interactable());
  ASSERT_TRUE(RunUntil([&] { return statuses.size() == 2; }, 10));
  EXPECT_EQ(statuses, (std::vector<bool>{false, true}));
  EXPECT_FALSE(panel->ActiveSelf());
  EXPECT_FALSE(timer->pauseGame);
  RunUntil([] { return false; }, 0.5);
  EXPECT_GT(ticks, 0);
}

TEST_F(ConnectionCheckerTest, ARestoredConnectionRunsTheRememberedAction) {
  int restored = 0;
  Answer(200);
  checker->CheckInternet([&] { ++restored; }, {}, true);
  ASSERT_TRUE(RunUntil([&] { return !statuses.empty(); }, 10));
  EXPECT_EQ(restored, 1);  // connected: the remembered action runs once
  EXPECT_FALSE(panel->ActiveSelf());
}

TEST_F(ConnectionCheckerTest, ANewCheckDropsTheOneStillRunning) {
  Answer(200);
  std::vector<std::string> results;
  checker->CheckInternet([&] { results.push_back("first"); }, {}, false);
  checker->CheckInternet([&] { results.push_back("second"); }, {}, false);
  ASSERT_TRUE(RunUntil([&] { return !results.empty(); }, 10));
  // Gives a late answer to the first check time to arrive before the list is compared.
  RunUntil([] { return false; }, 0.5);
  EXPECT_EQ(results, std::vector<std::string>{"second"});
}

TEST_F(ConnectionCheckerTest, OverHttpTheProbeAsksTheBackendTheGameUses) {
  // The setting's probe address answers in-process; over HTTP that must not count.
  InternetConnectionChecker::AnswerProbeLocally();
  httplib::Server backend;
  backend.Get("/health", [](const httplib::Request&, httplib::Response& res) {
    res.set_content("ok", "text/plain");
  });
  const int port = backend.bind_to_any_port("127.0.0.1");
  // listen_after_bind blocks until the server is stopped, hence the thread. The port is already
  // bound, so the URL can be built from it.
  std::thread serving([&] { backend.listen_after_bind(); });
  while (!backend.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  const std::string url = "http://127.0.0.1:" + std::to_string(port);
  ASSERT_TRUE(Game::Networking::PlayFab::BackendConfig::SetUrl(url));
  Game::Scenes::GameManagers::Ensure();
  EXPECT_EQ(InternetConnectionChecker::INTERNET_CHECK_URL(), url + "/health");
  EXPECT_EQ(Check(), "online");
  backend.stop();
  serving.join();
  // The in-process answer is still registered for the setting's address. Going offline once the
  // server stops shows that it is not used over HTTP.
  EXPECT_EQ(Check(), "offline");

  // Back on the embedded backend the setting's address is probed again.
  Game::Scenes::GameManagers::Reset();
  Game::Networking::PlayFab::BackendConfig::SetUrl("");
  InternetConnectionChecker::ProbeBackendAt("");
  EXPECT_EQ(InternetConnectionChecker::INTERNET_CHECK_URL(), DeploymentSettings::Get("INTERNET_CHECK_URL"));
  // Online with no server running: the answer registered at the top of the test counts again.
  EXPECT_EQ(Check(), "online");
}

}  // namespace
}  // namespace lumora::test
