#pragma once
#include <memory>
#include <optional>
#include <string>

namespace server {

// Tells which Facebook user an access token belongs to, so that "linkFacebook" links only ids
// their owner proved. No verifier configured: every link is refused.
class FacebookVerifier {
 public:
  virtual ~FacebookVerifier() = default;
  // The Facebook user id the token proves; nothing when the token is refused. Throws
  // ApiError(ServiceUnavailable) when the verifier cannot be asked.
  virtual std::optional<std::string> UserIdFor(const std::string& token) = 0;

  // The verifier service at `url` ("http://127.0.0.1:PORT/PATH" or "https://HOST/PATH"):
  // POST {"token": "..."} to it; a 200 answer {"id": "<user id>"} accepts, any other refuses.
  // Throws std::invalid_argument for an address that is neither.
  static std::unique_ptr<FacebookVerifier> OverHttp(const std::string& url);
};

}  // namespace server
