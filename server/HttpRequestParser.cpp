/*
 * Buffers a request head line by line across Feed calls and parses it in one go when the empty
 * line that ends it has arrived. ParseHead splits the head into a request line and headers, and
 * the length found there decides whether Feed goes on to gather a body or is done. A rejected step
 * goes through Fail, which sets the Failed state; there, as in Complete, Feed takes no more bytes
 * until Reset. The caller looks at state() after a Feed and offers the unused bytes again.
 */
#include "server/HttpRequestParser.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace server {
namespace {

// The size check comes first because std::equal reads as many characters from b as a holds. The
// casts are needed because std::tolower is undefined for the negative values a plain char can
// have.
bool EqualsNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

bool IsTokenChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) ||
         std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos;
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// True when the comma-separated `list` holds `token` (case-insensitive).
bool ListHas(std::string_view list, std::string_view token) {
  // For "keep-alive, close" the first pass compares "keep-alive" and the second " close" after
  // trimming. The last item has no comma, so substr takes all that remains.
  while (!list.empty()) {
    std::size_t comma = list.find(',');
    if (EqualsNoCase(Trim(list.substr(0, comma)), token)) return true;
    if (comma == std::string_view::npos) break;
    list.remove_prefix(comma + 1);
  }
  return false;
}

}  // namespace

void HttpRequestParser::Reset() {
  // A bodyLength_ left over from the last request would make the next one, if it had no
  // Content-Length, wait for a body.
  state_ = State::Idle;
  head_.clear();
  bodyLength_ = 0;
  request_ = HttpRequest{};
  failure_ = Failure{};
}

void HttpRequestParser::Fail(int status, ErrorCode code, std::string text) {
  state_ = State::Failed;
  failure_ = Failure{status, code, std::move(text)};
}

std::size_t HttpRequestParser::Feed(std::string_view data) {
  std::size_t used = 0;
  if (state_ == State::Idle && !data.empty()) state_ = State::Headers;
  while (state_ == State::Headers && used < data.size()) {
    // Copy up to the end of the head ("\n\n" after CR removal) or the limit, whichever is first.
    std::size_t newline = data.find('\n', used);
    std::size_t end = newline == std::string_view::npos ? data.size() : newline + 1;
    // head_ never grows past the limit, so this cannot wrap. With 16384 allowed and 16380 held,
    // room is 4: a 10-byte line fails and 4 of its bytes count as used.
    std::size_t room = limits_.maxHeaderBytes - head_.size();
    if (end - used > room) {
      Fail(431, ErrorCode::InvalidRequest, "the request headers are larger than 16 KiB");
      return used + room;
    }
    head_.append(data.substr(used, end - used));
    used = end;
    // The partial line stays in head_, and the next Feed continues it.
    if (newline == std::string_view::npos) break;
    // Skip empty lines before a request line, as robust servers do.
    if (head_ == "\n" || head_ == "\r\n") {
      head_.clear();
      continue;
    }
    bool ended = head_.ends_with("\n\n") || head_.ends_with("\n\r\n");
    if (ended && !ParseHead()) return used;
  }
  // Not an else branch, because the head and the start of the body can arrive in one call. Bytes
  // past the declared length are left to the caller.
  if (state_ == State::Body) {
    std::size_t take = std::min(bodyLength_ - request_.body.size(), data.size() - used);
    request_.body.append(data.substr(used, take));
    used += take;
    if (request_.body.size() == bodyLength_) state_ = State::Complete;
  }
  return used;
}

bool HttpRequestParser::ParseHead() {
  std::string_view rest = head_;
  bool first = true;
  bool sawLength = false;
  std::size_t headers = 0;
  while (!rest.empty()) {
    std::size_t newline = rest.find('\n');
    std::string_view line = rest.substr(0, newline);
    // Feed calls this with a head that ends in a newline, so find succeeds on each pass and
    // newline + 1 stays within rest.
    rest.remove_prefix(newline + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty()) break;
    if (first) {
      if (!ParseRequestLine(line)) return false;
      first = false;
      continue;
    }
    if (++headers > limits_.maxHeaders) {
      Fail(431, ErrorCode::InvalidRequest, "the request has too many headers");
      return false;
    }
    if (!ParseHeader(line, sawLength)) return false;
  }
  head_.clear();
  // Checked before the reserve below, so a huge declared length is refused before memory is set
  // aside for it.
  if (bodyLength_ > limits_.maxBodyBytes) {
    Fail(413, ErrorCode::RequestTooLarge, "the request body is larger than 1 MiB");
    return false;
  }
  request_.body.reserve(bodyLength_);
  state_ = bodyLength_ == 0 ? State::Complete : State::Body;
  return true;
}

bool HttpRequestParser::ParseRequestLine(std::string_view line) {
  std::size_t space1 = line.find(' ');
  std::size_t space2 = space1 == std::string_view::npos ? space1 : line.find(' ', space1 + 1);
  if (space2 == std::string_view::npos || line.find(' ', space2 + 1) != std::string_view::npos) {
    Fail(400, ErrorCode::InvalidRequest, "malformed HTTP request line");
    return false;
  }
  std::string_view method = line.substr(0, space1);
  // In "GET /a?b=1 HTTP/1.1" the spaces are at 3 and 10, so the target is the 6 characters from 4,
  // and the path stored below is "/a".
  std::string_view target = line.substr(space1 + 1, space2 - space1 - 1);
  std::string_view version = line.substr(space2 + 1);
  if (method.empty() || !std::all_of(method.begin(), method.end(), IsTokenChar) || target.empty() ||
      target.front() != '/') {
    Fail(400, ErrorCode::InvalidRequest, "malformed HTTP request line");
    return false;
  }
  if (version == "HTTP/1.1") {
    request_.keepAlive = true;
  } else if (version == "HTTP/1.0") {
    request_.keepAlive = false;
  } else {
    Fail(505, ErrorCode::InvalidRequest, "only HTTP/1.0 and HTTP/1.1 are served");
    return false;
  }
  request_.method = method;
  request_.path = target.substr(0, target.find('?'));
  return true;
}

bool HttpRequestParser::ParseHeader(std::string_view line, bool& sawLength) {
  std::size_t colon = line.find(':');
  std::string_view name = line.substr(0, colon);
  if (colon == std::string_view::npos || name.empty() ||
      !std::all_of(name.begin(), name.end(), IsTokenChar)) {
    // Also catches folded continuation lines, which start with a space.
    Fail(400, ErrorCode::InvalidRequest, "malformed HTTP header");
    return false;
  }
  std::string_view value = Trim(line.substr(colon + 1));
  if (EqualsNoCase(name, "Content-Length")) {
    std::size_t length = 0;
    auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), length);
    // "12abc" stops before the end, "-5" does not parse as unsigned, and a number too large for
    // size_t sets error. A repeated header passes when it gives the same length.
    if (error != std::errc() || end != value.data() + value.size() || value.empty() ||
        (sawLength && length != bodyLength_)) {
      Fail(400, ErrorCode::InvalidRequest, "malformed Content-Length");
      return false;
    }
    sawLength = true;
    bodyLength_ = length;
  } else if (EqualsNoCase(name, "Transfer-Encoding")) {
    // Bodies are framed by Content-Length alone; if this header were ignored, the chunks would be
    // read as the next request.
    Fail(411, ErrorCode::InvalidRequest, "send the body with a Content-Length");
    return false;
  } else if (EqualsNoCase(name, "Connection")) {
    if (ListHas(value, "close")) request_.keepAlive = false;
    if (ListHas(value, "keep-alive")) request_.keepAlive = true;
  } else if (EqualsNoCase(name, "Expect")) {
    request_.expectContinue = EqualsNoCase(value, "100-continue");
  } else if (EqualsNoCase(name, "X-Session-Ticket")) {
    request_.ticket = value;
  }
  return true;
}

}  // namespace server
