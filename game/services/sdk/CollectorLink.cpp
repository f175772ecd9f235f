#include "game/services/sdk/CollectorLink.h"

#include <map>
#include <mutex>

#include "engine/core/Log.h"
#include "game/backend/BackendConfig.h"
#include "game/frame/constants/DeploymentSettings.h"
#include "game/services/sdk/EmbeddedCollectorLink.h"
#include "game/services/sdk/HttpCollectorLink.h"
#include "server/ServiceWorker.h"

namespace Game::Sdk {
namespace {

std::mutex g_mutex;
CollectorLink::Factory g_factory;
// One embedded collector per backend file, shared by the senders while any of them lives.
std::map<std::string, std::weak_ptr<server::ServiceWorker>> g_embedded;

std::shared_ptr<server::ServiceWorker> EmbeddedService(const std::string& dbPath) {
  std::lock_guard lock(g_mutex);
  if (auto alive = g_embedded[dbPath].lock()) return alive;
  server::ServiceOptions options;
  options.dbPath = dbPath;
  options.analyticsKey = GlobalConstants::DeploymentSettings::Get("AMPLITUDE_API_KEY");
  options.attributionKey = GlobalConstants::DeploymentSettings::Get("APPSFLYER_API_KEY");
  try {
    auto service = std::make_shared<server::ServiceWorker>(std::move(options));
    g_embedded[dbPath] = service;
    return service;
  } catch (const std::exception& e) {
    engine::Log::Error("cannot open the embedded collector at " + dbPath + ": " + e.what());
    return nullptr;
  }
}

}  // namespace

void CollectorLink::SetFactory(Factory factory) {
  std::lock_guard lock(g_mutex);
  g_factory = std::move(factory);
}

std::unique_ptr<CollectorLink> CollectorLink::Create(const std::string& serverUrl) {
  Factory factory;
  {
    std::lock_guard lock(g_mutex);
    factory = g_factory;
  }
  if (factory) return factory(serverUrl);
  return CreateDefault(serverUrl);
}

std::unique_ptr<CollectorLink> CollectorLink::CreateDefault(const std::string& serverUrl) {
  std::string url = serverUrl.empty() ? Networking::PlayFab::BackendConfig::Url() : serverUrl;
  if (!url.empty()) return std::make_unique<HttpCollectorLink>(url);
  const std::string dbPath = Networking::PlayFab::BackendConfig::EmbeddedDbPath().string();
  return std::make_unique<EmbeddedCollectorLink>(EmbeddedService(dbPath), dbPath);
}

}  // namespace Game::Sdk
