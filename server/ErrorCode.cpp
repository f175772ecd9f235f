/*
 * Turns an ErrorCode into the two forms a client sees: the name written into a failure's JSON and
 * the HTTP status that carries it. Response calls both functions, and neither keeps state.
 */
#include "server/ErrorCode.h"

namespace server {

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
    case ErrorCode::ProfileDoesNotExist:
      return "ProfileDoesNotExist";
    case ErrorCode::NothingToClaim:
      return "NothingToClaim";
    case ErrorCode::AccountDeleted:
      return "AccountDeleted";
    case ErrorCode::ServiceUnavailable:
      return "ServiceUnavailable";
    case ErrorCode::InternalError:
      return "InternalError";
  }
  // Reached by a number outside the enum, which Response::Parse can produce by casting the integer
  // it read. With no default above, a compiler that warns about unhandled enumerators flags a new
  // code here.
  return "Unknown";
}

int HttpStatusFor(ErrorCode code) {
  switch (code) {
    case ErrorCode::Ok:
      return 200;
    case ErrorCode::NotAuthenticated:
    case ErrorCode::InvalidTicket:
      return 401;
    case ErrorCode::OtherPlayerRefused:
      return 403;
    case ErrorCode::UnknownOperation:
      return 404;
    case ErrorCode::RequestTooLarge:
      return 413;
    case ErrorCode::ServiceUnavailable:
      return 503;
    case ErrorCode::InternalError:
      return 500;
    // AccountNotFound, NothingToClaim and AccountDeleted, among others, share 400, so a client
    // must read the body's code to tell them apart.
    default:
      return 400;
  }
}

}  // namespace server
