#include "game/services/sdk/HttpCollectorLink.h"

#include <httplib.h>

#include "game/services/sdk/CollectorAnswers.h"

namespace Game::Sdk {

HttpCollectorLink::HttpCollectorLink(std::string baseUrl)
    : baseUrl_(std::move(baseUrl)), client_(std::make_unique<httplib::Client>(baseUrl_)) {
  client_->set_connection_timeout(5);
  client_->set_read_timeout(15);
  client_->set_write_timeout(15);
  client_->set_keep_alive(true);
}

HttpCollectorLink::~HttpCollectorLink() = default;

CollectorAnswer HttpCollectorLink::Send(const std::string& batch) {
  auto result = client_->Post("/api/collectAnalytics", batch, "application/json");
  if (!result) {
    return {CollectorAnswer::Kind::Retry, "no answer: " + httplib::to_string(result.error())};
  }
  server::Response response = server::Response::Parse(result->body);
  if (!response.Ok() && result->status >= 500) {
    return {CollectorAnswer::Kind::Retry, response.message};
  }
  return AnswerFor(response);
}

}  // namespace Game::Sdk
