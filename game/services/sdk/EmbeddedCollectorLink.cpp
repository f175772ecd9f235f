#include "game/services/sdk/EmbeddedCollectorLink.h"

#include "game/services/sdk/CollectorAnswers.h"
#include "server/ServiceWorker.h"

namespace Game::Sdk {

EmbeddedCollectorLink::EmbeddedCollectorLink(std::shared_ptr<server::ServiceWorker> service,
                                             std::string dbPath)
    : service_(std::move(service)), dbPath_(std::move(dbPath)) {}

CollectorAnswer EmbeddedCollectorLink::Send(const std::string& batch) {
  if (!service_) return {CollectorAnswer::Kind::Retry, "the embedded backend is not open"};
  return AnswerFor(service_->Call({"collectAnalytics", "", batch}));
}

}  // namespace Game::Sdk
