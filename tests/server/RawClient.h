#pragma once
// A plain TCP client on loopback that sends exact bytes and reads answers, for the cases an
// HTTP library would not produce (slow, partial, pipelined or many idle connections).
#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>

namespace server::test {

class RawClient {
 public:
  struct Answer {
    int status = 0;  // 0: nothing readable came
    std::string body;
  };

  // Connects to 127.0.0.1:`port`. Reads give up after `waitSeconds` so that a server that
  // never answers fails the test instead of hanging it.
  explicit RawClient(int port, int waitSeconds = 10) {
    fd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    timeval wait{waitSeconds, 0};
    setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
    setsockopt(fd_, SOL_SOCKET, SO_SNDTIMEO, &wait, sizeof wait);
    int one = 1;
    setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    connected_ = connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  }
  ~RawClient() {
    if (fd_ >= 0) close(fd_);
  }
  RawClient(const RawClient&) = delete;
  RawClient& operator=(const RawClient&) = delete;
  RawClient(RawClient&& other) noexcept
      : fd_(std::exchange(other.fd_, -1)),
        connected_(other.connected_),
        pending_(std::move(other.pending_)) {}

  RawClient& operator=(RawClient&& other) noexcept {
    if (this != &other) {
      if (fd_ >= 0) close(fd_);
      fd_ = std::exchange(other.fd_, -1);
      connected_ = other.connected_;
      pending_ = std::move(other.pending_);
    }
    return *this;
  }

  bool connected() const { return connected_; }

  bool Send(const std::string& bytes) {
    std::size_t sent = 0;
    while (sent < bytes.size()) {
      ssize_t n = send(fd_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
      if (n <= 0) return false;
      sent += static_cast<std::size_t>(n);
    }
    return true;
  }

  static std::string Get(const std::string& path) {
    return "GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
  }
  static std::string Post(const std::string& op, const std::string& ticket,
                          const std::string& body) {
    std::string head = "POST /api/" + op + " HTTP/1.1\r\nHost: 127.0.0.1\r\n";
    if (!ticket.empty()) head += "X-Session-Ticket: " + ticket + "\r\n";
    return head + "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
  }

  // Reads one answer (status line, headers, Content-Length body).
  Answer Read() { return ReadAnswer(true); }
  // Reads the status line and headers of an answer to HEAD, which has no body; the body field
  // holds the Content-Length it announced.
  Answer ReadHead() { return ReadAnswer(false); }

  // True when the server closed the connection (read end of stream) before the wait ran out.
  bool ClosedByServer() {
    char byte;
    for (;;) {
      ssize_t n = recv(fd_, &byte, 1, 0);
      if (n == 0) return true;
      if (n < 0) return errno == ECONNRESET;
    }
  }

 private:
  Answer ReadAnswer(bool withBody) {
    std::size_t headEnd;
    while ((headEnd = pending_.find("\r\n\r\n")) == std::string::npos) {
      if (!Fill()) return {};
    }
    Answer answer;
    if (pending_.compare(0, 9, "HTTP/1.1 ") == 0) answer.status = std::atoi(pending_.c_str() + 9);
    std::string head = pending_.substr(0, headEnd);
    std::size_t length = 0;
    auto at = head.find("Content-Length: ");
    if (at != std::string::npos) length = std::strtoul(head.c_str() + at + 16, nullptr, 10);
    if (!withBody) {
      answer.body = std::to_string(length);
      pending_.erase(0, headEnd + 4);
      return answer;
    }
    while (pending_.size() < headEnd + 4 + length) {
      if (!Fill()) return {};
    }
    answer.body = pending_.substr(headEnd + 4, length);
    pending_.erase(0, headEnd + 4 + length);
    return answer;
  }

  bool Fill() {
    char buffer[16384];
    ssize_t n = recv(fd_, buffer, sizeof buffer, 0);
    if (n <= 0) return false;
    pending_.append(buffer, static_cast<std::size_t>(n));
    return true;
  }

  int fd_ = -1;
  bool connected_ = false;
  std::string pending_;
};

}  // namespace server::test
