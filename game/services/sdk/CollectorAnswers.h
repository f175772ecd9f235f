#pragma once
#include "game/services/sdk/CollectorLink.h"
#include "server/Response.h"

namespace Game::Sdk {

// The answer a service response stands for: refusals are the caller's fault and need a change
// (key, batch); an unavailable or failing service is worth another try.
inline CollectorAnswer AnswerFor(const server::Response& response) {
  if (response.Ok()) return {CollectorAnswer::Kind::Stored, ""};
  if (response.code == server::ErrorCode::ServiceUnavailable ||
      response.code == server::ErrorCode::InternalError) {
    return {CollectorAnswer::Kind::Retry, response.message};
  }
  return {CollectorAnswer::Kind::Refused, response.message};
}

}  // namespace Game::Sdk
