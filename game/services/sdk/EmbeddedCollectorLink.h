#pragma once
#include <memory>
#include <string>

#include "game/services/sdk/CollectorLink.h"

namespace server {
class ServiceWorker;
}

namespace Game::Sdk {

// The collector of the backend service running inside the game (the one the backend client
// uses too, over the same SQLite file).
class EmbeddedCollectorLink : public CollectorLink {
 public:
  explicit EmbeddedCollectorLink(std::shared_ptr<server::ServiceWorker> service,
                                 std::string dbPath);

  CollectorAnswer Send(const std::string& batch) override;
  std::string Describe() const override { return "embedded collector " + dbPath_; }

 private:
  std::shared_ptr<server::ServiceWorker> service_;
  std::string dbPath_;
};

}  // namespace Game::Sdk
