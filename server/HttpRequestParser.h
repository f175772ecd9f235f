#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include "server/ErrorCode.h"

namespace server {

// One HTTP/1.x request as the service reads it.
struct HttpRequest {
  std::string method;
  std::string path;    // the target without its query
  std::string ticket;  // X-Session-Ticket
  std::string body;
  bool keepAlive = true;
  bool expectContinue = false;  // "Expect: 100-continue"
};

// Reads one request from bytes as they arrive, bounded in header size, header count and body
// size. Bodies come with Content-Length only (chunked uploads are refused), which is what every
// client of the service sends. Bare LF line ends are taken like CRLF.
class HttpRequestParser {
 public:
  struct Limits {
    std::size_t maxHeaderBytes = 16 * 1024;  // request line and headers together
    std::size_t maxHeaders = 64;
    std::size_t maxBodyBytes = 1 << 20;
  };
  enum class State { Idle, Headers, Body, Complete, Failed };
  struct Failure {
    int status = 400;
    ErrorCode code = ErrorCode::InvalidRequest;
    std::string text;
  };

  explicit HttpRequestParser(Limits limits) : limits_(limits) {}
  HttpRequestParser() : HttpRequestParser(Limits{}) {}

  // Takes bytes from the front of `data` and returns how many it used; stops at the end of a
  // request (the rest belongs to the next one) or at a failure.
  std::size_t Feed(std::string_view data);
  State state() const { return state_; }
  // Valid once Complete.
  const HttpRequest& request() const { return request_; }
  HttpRequest TakeRequest() { return std::move(request_); }
  // Valid once Failed.
  const Failure& failure() const { return failure_; }
  // Ready for the next request on the connection.
  void Reset();

 private:
  void Fail(int status, ErrorCode code, std::string text);
  bool ParseHead();
  bool ParseRequestLine(std::string_view line);
  bool ParseHeader(std::string_view line, bool& sawLength);

  Limits limits_;
  State state_ = State::Idle;
  std::string head_;
  std::size_t bodyLength_ = 0;
  HttpRequest request_;
  Failure failure_;
};

}  // namespace server
