// The request parser on arbitrary bytes: it must never read past its input, never let a body
// exceed its bound, and reach the same outcome whether the bytes come at once or in pieces.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "server/HttpRequestParser.h"

namespace {

using server::HttpRequestParser;
using State = HttpRequestParser::State;

struct Outcome {
  std::vector<std::string> requests;  // method, path, ticket, body of each complete request
  State last = State::Idle;
  int failureStatus = 0;
};

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

// Parses every request in `data`, fed in pieces of `piece` bytes (0: all at once).
Outcome ParseAll(std::string_view data, std::size_t piece) {
  HttpRequestParser::Limits limits;
  limits.maxHeaderBytes = 2048;
  limits.maxBodyBytes = 4096;
  HttpRequestParser parser(limits);
  Outcome outcome;
  std::string pending;
  std::size_t at = 0;
  for (;;) {
    if (pending.empty()) {
      if (at >= data.size()) break;
      std::size_t take = piece == 0 ? data.size() - at : std::min(piece, data.size() - at);
      pending.assign(data.substr(at, take));
      at += take;
    }
    std::size_t used = parser.Feed(pending);
    Check(used <= pending.size());
    pending.erase(0, used);
    State state = parser.state();
    if (state == State::Failed) {
      Check(parser.failure().status >= 400 && !parser.failure().text.empty());
      outcome.failureStatus = parser.failure().status;
      break;
    }
    if (state == State::Complete) {
      const auto& request = parser.request();
      Check(request.body.size() <= limits.maxBodyBytes);
      Check(!request.path.empty() && request.path.front() == '/');
      outcome.requests.push_back(request.method + ' ' + request.path + ' ' + request.ticket + ' ' +
                                 request.body);
      parser.Reset();
      continue;
    }
    // Not done: it must have taken everything it was given.
    Check(pending.empty());
  }
  outcome.last = parser.state();
  return outcome;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  std::size_t piece = 1 + data[0] % 7;
  std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);
  Outcome whole = ParseAll(input, 0);
  Outcome split = ParseAll(input, piece);
  Check(whole.requests == split.requests);
  Check(whole.last == split.last);
  Check(whole.failureStatus == split.failureStatus);
  return 0;
}
