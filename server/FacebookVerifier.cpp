/*
 * Asks an HTTP service which user a Facebook token belongs to. OverHttp checks the address once
 * and splits it into origin and path; the object it returns opens a new client for each lookup. A
 * refused token comes back as an empty result, a service that does not answer as an exception.
 */
#include "server/FacebookVerifier.h"

#include <httplib.h>

#include <regex>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "server/ApiError.h"
#include "server/JsonText.h"

namespace server {
namespace {

// The verifier is asked inside the request's transaction, so it gets little time.
constexpr int kTimeoutSeconds = 3;

class HttpFacebookVerifier : public FacebookVerifier {
 public:
  HttpFacebookVerifier(std::string origin, std::string path)
      : origin_(std::move(origin)), path_(std::move(path)) {}

  std::optional<std::string> UserIdFor(const std::string& token) override {
    httplib::Client client(origin_);
    client.set_connection_timeout(kTimeoutSeconds, 0);
    client.set_read_timeout(kTimeoutSeconds, 0);
    client.set_write_timeout(kTimeoutSeconds, 0);
    // A redirect stays a non-200 answer and so a refusal; the token is not sent on to another
    // address.
    client.set_follow_location(false);
    httplib::Result result =
        client.Post(path_.c_str(), nlohmann::json{{"token", token}}.dump(), "application/json");
    // No response arrived, which says nothing about the token, so it must not look like a refusal.
    if (!result) {
      throw ApiError(ErrorCode::ServiceUnavailable,
                     "the Facebook token verifier did not answer; try again later");
    }
    if (result->status != 200) return std::nullopt;
    auto answer = JsonText::Parse(result->body);
    if (!answer || !answer->is_object()) return std::nullopt;
    auto id = answer->find("id");
    // A blank id is refused too, so a returned id is never empty.
    if (id == answer->end() || !id->is_string() || id->get_ref<const std::string&>().empty()) {
      return std::nullopt;
    }
    return id->get<std::string>();
  }

 private:
  std::string origin_;
  std::string path_;
};

}  // namespace

std::unique_ptr<FacebookVerifier> FacebookVerifier::OverHttp(const std::string& url) {
  // Plain http only on this machine: the token must not cross a network in clear.
  static const std::regex kUrl(
      R"(^((https://[A-Za-z0-9.-]+(:[0-9]{1,5})?)|(http://(127\.0\.0\.1|localhost):[0-9]{1,5}))(/[^\s]*)?$)");
  std::smatch parts;
  if (!std::regex_match(url, parts, kUrl)) {
    throw std::invalid_argument(
        "the Facebook verifier must be https://HOST/PATH or "
        "http://127.0.0.1:PORT/PATH");
  }
  std::string path = parts[6].matched && !parts[6].str().empty() ? parts[6].str() : "/";
  return std::make_unique<HttpFacebookVerifier>(parts[1].str(), path);
}

}  // namespace server
