#pragma once
#include <string_view>

namespace server {

// Numeric error codes of the service. 1001, 1298 and 1322 are the "account gone" codes: a
// client that receives one signs the player out.
enum class ErrorCode : int {
  Ok = 0,
  AccountNotFound = 1001,        // no account for this custom id (login without create)
  CustomIdNotLinked = 1002,      // unlink of a custom id that is not this player's
  FacebookIdInUse = 1003,        // the Facebook id is linked to another account
  FacebookNotConfigured = 1004,  // no Facebook token verifier is configured on this server
  FacebookTokenRefused = 1005,   // the verifier did not accept the Facebook token
  InvalidRequest = 1100,         // body is not a JSON object (malformed, too deep, wrong shape)
  InvalidArguments = 1101,       // a missing, wrongly typed or out-of-range argument
  RequestTooLarge = 1102,        // body above the size limit
  UnknownOperation = 1103,       // no such operation (or HTTP path)
  UnknownFunction = 1104,        // no such server function
  RequestTimeout = 1105,         // the request did not arrive, or could not be served, in time
  DataLimitExceeded = 1106,      // too many keys in one request, or a value above its size bound
  NotAuthenticated = 1200,       // no session ticket
  InvalidTicket = 1201,          // unknown or expired session ticket
  OtherPlayerRefused = 1202,     // the arguments name a player other than the caller
  RateLimited = 1203,            // this ticket sent more requests (or bytes) than its rate allows
  StorageQuotaExceeded = 1204,   // the write would take the player's data above its quota
  AnalyticsKeyRefused = 1205,    // an analytics batch without the deployment's key
  ProfileDoesNotExist = 1298,    // the account has no player record yet ("createNewUser" never ran)
  NothingToClaim = 1300,         // no referral reward or leaderboard prize waiting
  ImplausibleAmount = 1301,      // a coin change larger than the game can pay or stake at once
  InsufficientBalance = 1302,    // a debit larger than the balance the server knows
  NoFill = 1400,                 // the ad network has no ad for this request
  AccountDeleted = 1322,         // the account behind the ticket was deleted
  ServiceUnavailable = 1500,     // shutting down, or at the connection limit
  InternalError = 1501,          // storage failure; the request changed nothing
};

// The code's name as sent on the wire ("AccountNotFound").
std::string_view ErrorName(ErrorCode code);
// The HTTP status that carries the code.
int HttpStatusFor(ErrorCode code);

}  // namespace server
