#include "server/HttpRequestParser.h"

#include <gtest/gtest.h>

#include <string>

namespace server::test {
namespace {

using State = HttpRequestParser::State;

struct ParseCase {
  const char* name;
  std::string bytes;
  State state;
  int status = 0;  // for Failed
  std::string path = "";
  std::string body = "";
  bool keepAlive = true;
  std::string ticket = "";
};

void PrintTo(const ParseCase& c, std::ostream* out) {
  *out << c.name;
}

const std::string kBig(20 * 1024, 'a');

const ParseCase kCases[] = {
    {"Get", "GET /health HTTP/1.1\r\nHost: x\r\n\r\n", State::Complete, 0, "/health"},
    {"PostWithBody", "POST /api/login HTTP/1.1\r\nContent-Length: 2\r\n\r\n{}", State::Complete, 0,
     "/api/login", "{}"},
    {"BareLineFeeds", "POST /a HTTP/1.1\ncontent-length: 3\n\nabc", State::Complete, 0, "/a",
     "abc"},
    {"QueryDropped", "GET /health?x=1 HTTP/1.1\r\n\r\n", State::Complete, 0, "/health"},
    {"Ticket", "POST /a HTTP/1.1\r\nx-session-ticket:  abc \r\n\r\n", State::Complete, 0, "/a", "",
     true, "abc"},
    {"Http10Closes", "GET / HTTP/1.0\r\n\r\n", State::Complete, 0, "/", "", false},
    {"Http10KeepAlive", "GET / HTTP/1.0\r\nConnection: keep-alive\r\n\r\n", State::Complete, 0, "/",
     "", true},
    {"ConnectionClose", "GET / HTTP/1.1\r\nConnection: foo, Close\r\n\r\n", State::Complete, 0, "/",
     "", false},
    {"LeadingEmptyLine", "\r\nGET / HTTP/1.1\r\n\r\n", State::Complete, 0, "/"},
    {"HeadersPending", "GET / HTTP/1.1\r\nHost: x\r\n", State::Headers},
    {"BodyPending", "POST /a HTTP/1.1\r\nContent-Length: 5\r\n\r\nab", State::Body},
    {"NoVersion", "GET /\r\n\r\n", State::Failed, 400},
    {"ExtraSpace", "GET / x HTTP/1.1\r\n\r\n", State::Failed, 400},
    {"TargetNotAPath", "GET health HTTP/1.1\r\n\r\n", State::Failed, 400},
    {"BadMethod", "G(T / HTTP/1.1\r\n\r\n", State::Failed, 400},
    {"Http2", "GET / HTTP/2.0\r\n\r\n", State::Failed, 505},
    {"NoColon", "GET / HTTP/1.1\r\nHost\r\n\r\n", State::Failed, 400},
    {"FoldedHeader", "GET / HTTP/1.1\r\nA: b\r\n c\r\n\r\n", State::Failed, 400},
    {"NegativeLength", "POST / HTTP/1.1\r\nContent-Length: -1\r\n\r\n", State::Failed, 400},
    {"LengthWithJunk", "POST / HTTP/1.1\r\nContent-Length: 5x\r\n\r\n", State::Failed, 400},
    {"LengthOverflow", "POST / HTTP/1.1\r\nContent-Length: 99999999999999999999999\r\n\r\n",
     State::Failed, 400},
    {"TwoLengths", "POST / HTTP/1.1\r\nContent-Length: 1\r\nContent-Length: 2\r\n\r\nab",
     State::Failed, 400},
    {"Chunked", "POST / HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n0\r\n\r\n", State::Failed,
     411},
    {"BodyTooLarge", "POST / HTTP/1.1\r\nContent-Length: 1048577\r\n\r\n", State::Failed, 413},
    {"HeadersTooLarge", "GET / HTTP/1.1\r\nX: " + kBig + "\r\n\r\n", State::Failed, 431},
    {"EndlessLine", "GET /" + kBig, State::Failed, 431},
};

class HttpRequestParserTest : public ::testing::TestWithParam<ParseCase> {};

void Expect(const HttpRequestParser& parser, const ParseCase& c) {
  ASSERT_EQ(parser.state(), c.state);
  if (c.state == State::Failed) {
    EXPECT_EQ(parser.failure().status, c.status);
    EXPECT_FALSE(parser.failure().text.empty());
  }
  if (c.state != State::Complete) return;
  EXPECT_EQ(parser.request().path, c.path);
  EXPECT_EQ(parser.request().body, c.body);
  EXPECT_EQ(parser.request().keepAlive, c.keepAlive);
  EXPECT_EQ(parser.request().ticket, c.ticket);
}

TEST_P(HttpRequestParserTest, ReadsTheSameWholeOrByteByByte) {
  const ParseCase& c = GetParam();
  HttpRequestParser whole;
  whole.Feed(c.bytes);
  Expect(whole, c);

  HttpRequestParser bytewise;
  for (char byte : c.bytes) {
    if (bytewise.state() == State::Failed || bytewise.state() == State::Complete) break;
    std::size_t used = bytewise.Feed(std::string_view(&byte, 1));
    if (bytewise.state() != State::Failed) {
      EXPECT_EQ(used, 1u);
    }
  }
  Expect(bytewise, c);
}

INSTANTIATE_TEST_SUITE_P(Requests, HttpRequestParserTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(HttpRequestParserPipelineTest, StopsAtTheEndOfEachRequest) {
  const std::string first = "POST /a HTTP/1.1\r\nContent-Length: 3\r\n\r\none";
  const std::string second = "GET /b HTTP/1.1\r\n\r\n";
  const std::string both = first + second;
  HttpRequestParser parser;
  ASSERT_EQ(parser.Feed(both), first.size());
  ASSERT_EQ(parser.state(), State::Complete);
  EXPECT_EQ(parser.TakeRequest().body, "one");
  parser.Reset();
  EXPECT_EQ(parser.Feed(std::string_view(both).substr(first.size())), second.size());
  ASSERT_EQ(parser.state(), State::Complete);
  EXPECT_EQ(parser.request().path, "/b");
  EXPECT_TRUE(parser.request().body.empty());
}

}  // namespace
}  // namespace server::test
