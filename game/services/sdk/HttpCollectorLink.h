#pragma once
#include <memory>
#include <string>

#include "game/services/sdk/CollectorLink.h"

namespace httplib {
class Client;
}

namespace Game::Sdk {

// The collector of a lumora-backend over HTTP: POST <url>/api/collectAnalytics.
class HttpCollectorLink : public CollectorLink {
 public:
  // `baseUrl` is "http://host:port" or "https://host[:port]".
  explicit HttpCollectorLink(std::string baseUrl);
  ~HttpCollectorLink() override;

  CollectorAnswer Send(const std::string& batch) override;
  std::string Describe() const override { return "collector at " + baseUrl_; }

 private:
  std::string baseUrl_;
  std::unique_ptr<httplib::Client> client_;
};

}  // namespace Game::Sdk
