#include "game/backend/BackendConfig.h"

#include <algorithm>
#include <cctype>
#include <mutex>

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "game/backend/EmbeddedTransport.h"
#include "game/backend/HttpTransport.h"
#include "game/backend/WallClockSource.h"
#include "game/frame/constants/DeploymentSettings.h"
#include "game/progression/GameDataScriptable.h"
#include "game/progression/RewardScriptable.h"

namespace Game::Networking::PlayFab {
namespace {

std::mutex g_mutex;
std::string g_url;
BackendConfig::TransportFactory g_factory;

bool IsPort(const std::string& text) {
  // The five-digit cap comes before std::stoi so that the conversion cannot overflow; "65536"
  // passes here and fails the range test below.
  if (text.empty() || text.size() > 5 ||
      !std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); }))
    return false;
  const int port = std::stoi(text);
  return port > 0 && port <= 65535;
}

bool IsHostName(const std::string& host) {
  return !host.empty() && std::all_of(host.begin(), host.end(), [](unsigned char c) {
    return std::isalnum(c) || c == '.' || c == '-';
  });
}

}  // namespace

bool BackendConfig::IsAcceptedUrl(const std::string& url) {
  std::string rest;
  bool secure = false;
  if (url.starts_with("http://")) {
    rest = url.substr(7);
  } else if (url.starts_with("https://")) {
    rest = url.substr(8);
    secure = true;
  } else {
    return false;
  }
  // One closing slash is tolerated. A longer path stays in the rest and fails the host or port
  // test, as "host/x" does on its slash.
  if (rest.ends_with("/")) rest.pop_back();
  std::string host = rest;
  std::string port;
  // Brackets are split first because the address itself holds colons: "[::1]:8080" gives host
  // "[::1]" and port "8080".
  if (rest.starts_with("[")) {  // an IPv6 literal
    const size_t close = rest.find(']');
    if (close == std::string::npos) return false;
    host = rest.substr(0, close + 1);
    const std::string after = rest.substr(close + 1);
    if (!after.empty()) {
      if (!after.starts_with(":")) return false;
      port = after.substr(1);
    }
    if (!secure && host != "[::1]") return false;
  } else {
    const size_t colon = rest.rfind(':');
    if (colon != std::string::npos) {
      host = rest.substr(0, colon);
      port = rest.substr(colon + 1);
    }
    if (!IsHostName(host)) return false;
    if (!secure && host != "127.0.0.1" && host != "localhost") return false;
  }
  if (!secure && port.empty()) return false;
  return port.empty() || IsPort(port);
}

bool BackendConfig::SetUrl(const std::string& url) {
  if (!url.empty() && !IsAcceptedUrl(url)) {
    engine::Log::Error("backend address refused: " + url +
                       " (use http://127.0.0.1:PORT or an https address)");
    return false;
  }
  std::lock_guard lock(g_mutex);
  g_url = url;
  if (g_url.ends_with("/")) g_url.pop_back();
  return true;
}

std::string BackendConfig::Url() {
  std::lock_guard lock(g_mutex);
  return g_url;
}

std::filesystem::path BackendConfig::EmbeddedDbPath() {
  return engine::Platform::DataDir() / "backend.db";
}

void BackendConfig::SetTransportFactory(TransportFactory factory) {
  std::lock_guard lock(g_mutex);
  g_factory = std::move(factory);
}

std::unique_ptr<IBackendTransport> BackendConfig::CreateTransport() {
  TransportFactory factory;
  std::string url;
  {
    std::lock_guard lock(g_mutex);
    factory = g_factory;
    url = g_url;
  }
  if (factory) return factory();
  if (!url.empty()) return std::make_unique<HttpTransport>(url);
  server::ServiceOptions options;
  options.dbPath = EmbeddedDbPath().string();
  options.clock = std::make_shared<WallClockSource>();
  // The server's balance starts where every new save does, so that the two stay equal.
  try {
    options.rules.startingCoins = Scriptables::GameDataScriptable::Load().defaultGC_Count;
  } catch (const std::exception& error) {
    engine::Log::Error(std::string("backend: no starting coins from the game data: ") +
                       error.what());
  }
  // The leaderboard pays what the game's prize table promises.
  try {
    for (const auto& reward : Scriptables::RewardScriptable::Load().rewards)
      options.rules.leaderboardPrizes.push_back({reward.rank, reward.amount});
  } catch (const std::exception& error) {
    engine::Log::Error(std::string("backend: no leaderboard prizes from the game data: ") +
                       error.what());
  }
  nlohmann::json settings = nlohmann::json::object();
  for (const auto& name : server::AdNetworkOptions::SettingNames())
    settings[name] = GlobalConstants::DeploymentSettings::Get(name);
  server::AdNetwork::SetDeploymentOptions(server::AdNetworkOptions::FromSettings(settings));
  return std::make_unique<EmbeddedTransport>(std::move(options));
}

}  // namespace Game::Networking::PlayFab
