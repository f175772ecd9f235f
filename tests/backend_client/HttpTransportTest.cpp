// The HTTP transport against lumora-backend's HTTP server, started in this process on a free
// loopback port; and which addresses the app may point the game at.
#include "tests/backend_client/AccountFixture.h"

#include <httplib.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

#include <optional>

#include "game/backend/HttpTransport.h"
#include "server/AdNetwork.h"
#include "server/HttpServer.h"
#include "server/ServiceWorker.h"

namespace lumora::test {
namespace {

using Game::Networking::PlayFab::BackendConfig;

class HttpTransportTest : public AccountFixture {
 protected:
  void SetUp() override {
    AccountFixture::SetUp();
    server::ServiceOptions options;
    options.dbPath = (dir_ / "http-backend.db").string();
    worker_ = std::make_unique<server::ServiceWorker>(options);
    http_ = std::make_unique<server::HttpServer>(*worker_);
    port_ = http_->Bind(0);
    http_->Start();
    // Stop() right after Start() may come before the server listens and then never return.
    httplib::Client probe("127.0.0.1", port_);
    ASSERT_TRUE(Pump([&] { return static_cast<bool>(probe.Get("/health")); }));
    // The game's own choice of transport, as the app's --backend flag makes it.
    BackendConfig::SetTransportFactory({});
    ASSERT_TRUE(BackendConfig::SetUrl("http://127.0.0.1:" + std::to_string(port_)));
  }
  void TearDown() override {
    AccountFixture::TearDown();  // the game's transport sends what it holds first
    http_->Stop();
    http_.reset();
    worker_.reset();
  }

  std::unique_ptr<server::ServiceWorker> worker_;
  std::unique_ptr<server::HttpServer> http_;
  int port_ = 0;
};

TEST_F(HttpTransportTest, AGuestPlaysOverHttpAndSignsInSilentlyOnTheNextStart) {
  StartApp();
  EXPECT_EQ(PlayFabManager::Instance()->Client().Describe(),
            "backend at http://127.0.0.1:" + std::to_string(port_));
  SignIn(LoginType::Guest);
  ASSERT_TRUE(PlayFabManager::Instance()->isNewAccount());
  ASSERT_FALSE(PlayFabManager::Instance()->userData()->userCode.empty());
  // False makes this a reduction: 1000 - 40 = 960.
  UserDataManager::Instance()->AddOrReduceGC(40, false);

  Restart();
  bool ready = false;
  // Subscribed before the silent login starts, so that the event can't be missed.
  auto subscription = UserDataManager::onUserDataUpdatedPostLogin.Add([&] { ready = true; });
  LoginManager::Instance()->OnSplashAnimationCompleted();
  ASSERT_TRUE(Pump([&] { return ready; }));

  // A failed login loads the Login scene, so an empty list shows that the silent one didn't fall
  // back to it.
  EXPECT_TRUE(scenesLoaded_.empty());
  EXPECT_FALSE(PlayFabManager::Instance()->isNewAccount());
  EXPECT_EQ(UserDataManager::Instance()->LocalUserData()->savedProgress.gc, 960);
  // The silent login read the progress the first run uploaded over HTTP.
  ASSERT_TRUE(PlayFabManager::Instance()->savedProgress().has_value());
  // The backend's copy still holds 1000 while the local save holds 960, so the silent login must
  // not overwrite the newer local value with the older upload.
  EXPECT_EQ(PlayFabManager::Instance()->savedProgress()->gc, 1000);
}

// The house ad network over HTTP, as the game asks for ads with --backend: a known unit gets a
// video, an unknown one is refused.
class HttpAdNetworkTest : public HttpTransportTest {
 protected:
  void SetUp() override {
    server::AdNetwork::SetDeploymentOptions({{"unit-video"}, 1.0});  // read by the new service
    HttpTransportTest::SetUp();
  }
  void TearDown() override {
    HttpTransportTest::TearDown();
    server::AdNetwork::SetDeploymentOptions({});
  }
};

TEST_F(HttpAdNetworkTest, AnAdIsServedByUnitWithoutASignIn) {
  StartApp();
  struct Case {
    const char* unit;
    bool served;
  };
  for (const Case c : {Case{"unit-video", true}, Case{"unit-other", false}}) {
    SCOPED_TRACE(c.unit);
    std::optional<nlohmann::json> ad;
    std::optional<std::string> error;
    PlayFabManager::Instance()->Client().LoadRewardedAd(
        c.unit, [&](const nlohmann::json& answer) { ad = answer; },
        [&](const Game::Networking::PlayFab::PlayFabError& e) { error = e.error; });
    ASSERT_TRUE(Pump([&] { return ad || error; }));
    ASSERT_EQ(ad.has_value(), c.served);
    if (c.served) {
      EXPECT_EQ((*ad)["adUnitId"], c.unit);
      EXPECT_GT((*ad)["creative"]["durationSeconds"].get<int>(), 0);
      EXPECT_NE((*ad)["creative"]["clickUrl"].get<std::string>().find("utm_campaign=house"),
                std::string::npos);
    } else {
      EXPECT_EQ(*error, "InvalidArguments");
    }
  }
}

// A loopback port that nothing listens on.
int ClosedPort() {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  // Zero initialisation leaves sin_port at 0, which asks the system for a free port. The socket
  // never listens, so connections to that port are refused.
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
  socklen_t length = sizeof address;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  ::close(fd);
  // The port is stored in network byte order: the bytes 0x1F 0x90 mean 8080 whatever the machine's
  // own order.
  return ntohs(address.sin_port);
}

TEST_F(HttpTransportTest, AnUnreachableBackendEndsTheLoginThroughTheFailurePath) {
  // The server from SetUp keeps running; only the client's address changes, and it does so before
  // StartApp.
  ASSERT_TRUE(BackendConfig::SetUrl("http://127.0.0.1:" + std::to_string(ClosedPort())));
  StartApp();
  LoginManager::Instance()->Login(LoginType::Guest, false);
  ASSERT_TRUE(Pump([&] { return !scenesLoaded_.empty(); }));

  EXPECT_EQ(scenesLoaded_, (std::vector<std::string>{"Login"}));
  EXPECT_FALSE(overlayShown_);
  EXPECT_TRUE(Logged("Playfab Error Code : ServiceUnavailable", engine::LogLevel::Error));
}

// Without TCP_NODELAY each small request waits for the peer's delayed ACK (~40 ms).
TEST(HttpTransportSocketTest, SendsSmallRequestsWithoutWaiting) {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  ASSERT_GE(fd, 0);
  Game::Networking::PlayFab::HttpTransport::ConfigureSocket(fd);
  int noDelay = 0;
  socklen_t length = sizeof noDelay;
  ASSERT_EQ(::getsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &noDelay, &length), 0);
  ::close(fd);
  EXPECT_NE(noDelay, 0);
}

struct UrlCase {
  const char* url;
  bool accepted;
};

class BackendUrlTest : public ::testing::TestWithParam<UrlCase> {
 protected:
  // The address outlives a single test, so it is cleared for whichever test runs next.
  void TearDown() override { BackendConfig::SetUrl(""); }
};

// Plain http only to this machine: the session ticket travels with every request.
TEST_P(BackendUrlTest, AcceptsLoopbackHttpAndAnyHttps) {
  // A known good address goes in first, so a refused one can be shown to leave the previous
  // setting in place.
  ASSERT_TRUE(BackendConfig::SetUrl("http://127.0.0.1:1"));
  EXPECT_EQ(BackendConfig::SetUrl(GetParam().url), GetParam().accepted);
  std::string expected = GetParam().accepted ? GetParam().url : "http://127.0.0.1:1";
  if (expected.ends_with('/')) expected.pop_back();
  EXPECT_EQ(BackendConfig::Url(), expected);
}

// Plain http needs a loopback host and a port, while https may omit the port. Among the refused
// rows, 99999 exceeds the highest port, 65535, /api adds a path, and in the last row the real host
// is x, because the text before @ is user information.
INSTANTIATE_TEST_SUITE_P(
    Urls, BackendUrlTest,
    ::testing::Values(
        UrlCase{"http://127.0.0.1:8080", true}, UrlCase{"http://localhost:8080/", true},
        UrlCase{"http://[::1]:9000", true}, UrlCase{"https://backend.example", true},
        UrlCase{"https://backend.example:8443", true}, UrlCase{"http://127.0.0.1", false},
        UrlCase{"http://192.168.1.20:8080", false}, UrlCase{"http://backend.example:80", false},
        UrlCase{"ftp://127.0.0.1:21", false}, UrlCase{"127.0.0.1:8080", false},
        UrlCase{"http://127.0.0.1:99999", false}, UrlCase{"http://127.0.0.1:80/api", false},
        UrlCase{"https://evil.example@x", false}));

TEST(BackendConfigTest, AnEmptyUrlGoesBackToTheEmbeddedService) {
  ASSERT_TRUE(BackendConfig::SetUrl("http://127.0.0.1:5000"));
  ASSERT_TRUE(BackendConfig::SetUrl(""));
  // The process id keeps runs side by side out of each other's directory.
  const auto dir = std::filesystem::temp_directory_path() /
                   ("lumora-client-config-" + std::to_string(::getpid()));
  // Set before CreateTransport, because the embedded store's path is built from the data
  // directory.
  engine::Platform::SetDataDir(dir);
  EXPECT_EQ(BackendConfig::CreateTransport()->Describe(),
            "embedded backend " + (dir / "backend.db").string());
  engine::Platform::SetDataDir({});
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace lumora::test
