/*
 * Turns an error code into its name and its HTTP status through two separate switches that share
 * no state. They treat a code without a case differently: the first yields "Unknown", the second
 * 400. A new enumerator therefore needs a case in the first, and one in the second only if 400
 * does not suit it.
 */
#include "server/ErrorCode.h"

namespace server {

// The view points at a string literal, so it stays valid for the whole run and the caller frees
// nothing. Without a default label, compilers that check enum switches can warn about a forgotten
// enumerator.
std::string_view ErrorName(ErrorCode code) {
  switch (code) {
    case ErrorCode::Ok:
      return "Ok";
    case ErrorCode::AccountNotFound:
      return "AccountNotFound";
    case ErrorCode::CustomIdNotLinked:
      return "CustomIdNotLinked";
    case ErrorCode::FacebookIdInUse:
      return "FacebookIdInUse";
    case ErrorCode::InvalidRequest:
      return "InvalidRequest";
    case ErrorCode::InvalidArguments:
      return "InvalidArguments";
    case ErrorCode::RequestTooLarge:
      return "RequestTooLarge";
    case ErrorCode::UnknownOperation:
      return "UnknownOperation";
    case ErrorCode::UnknownFunction:
      return "UnknownFunction";
    case ErrorCode::NotAuthenticated:
      return "NotAuthenticated";
    case ErrorCode::InvalidTicket:
      return "InvalidTicket";
    case ErrorCode::OtherPlayerRefused:
      return "OtherPlayerRefused";
    case ErrorCode::AnalyticsKeyRefused:
      return "AnalyticsKeyRefused";
    case ErrorCode::ProfileDoesNotExist:
      return "ProfileDoesNotExist";
    case ErrorCode::NothingToClaim:
      return "NothingToClaim";
    case ErrorCode::NoFill:
      return "NoFill";
    case ErrorCode::AccountDeleted:
      return "AccountDeleted";
    case ErrorCode::ServiceUnavailable:
      return "ServiceUnavailable";
    case ErrorCode::InternalError:
      return "InternalError";
    case ErrorCode::FacebookNotConfigured:
      return "FacebookNotConfigured";
    case ErrorCode::FacebookTokenRefused:
      return "FacebookTokenRefused";
    case ErrorCode::RequestTimeout:
      return "RequestTimeout";
    case ErrorCode::DataLimitExceeded:
      return "DataLimitExceeded";
    case ErrorCode::RateLimited:
      return "RateLimited";
    case ErrorCode::StorageQuotaExceeded:
      return "StorageQuotaExceeded";
    case ErrorCode::ImplausibleAmount:
      return "ImplausibleAmount";
    case ErrorCode::InsufficientBalance:
      return "InsufficientBalance";
  }
  // Reached only by a value that matches no enumerator, such as an integer cast to ErrorCode.
  return "Unknown";
}

// Several codes share a status, so the status alone does not identify the error.
int HttpStatusFor(ErrorCode code) {
  switch (code) {
    case ErrorCode::Ok:
      return 200;
    case ErrorCode::NotAuthenticated:
    case ErrorCode::InvalidTicket:
    case ErrorCode::AnalyticsKeyRefused:
      return 401;
    // Only an unknown operation gives 404; UnknownFunction is not listed and gives 400.
    case ErrorCode::UnknownOperation:
      return 404;
    case ErrorCode::RequestTooLarge:
    case ErrorCode::DataLimitExceeded:
      return 413;
    case ErrorCode::RequestTimeout:
      return 408;
    case ErrorCode::RateLimited:
      return 429;
    case ErrorCode::OtherPlayerRefused:
    case ErrorCode::StorageQuotaExceeded:
    case ErrorCode::FacebookTokenRefused:
      return 403;
    case ErrorCode::ServiceUnavailable:
      return 503;
    case ErrorCode::InternalError:
      return 500;
    // The "account gone" codes land here too: AccountDeleted (1322) gives 400, not 401.
    default:
      return 400;
  }
}

}  // namespace server
