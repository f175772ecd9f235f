/*
 * Puts the service behind HTTP on the loopback interface. A POST becomes a Request, goes through
 * ServiceWorker::Call, and its Response supplies both status and body. The error and exception
 * handlers give failures raised outside that path the same JSON shape. Bind must succeed before
 * Run or Start, since both only listen on the socket it opened.
 */
#include "server/HttpServer.h"

#include <httplib.h>

#include <chrono>
#include <stdexcept>
#include <string>

#include "server/ServiceWorker.h"

namespace server {
namespace {

constexpr const char* kJson = "application/json";

void SetFailure(httplib::Response& res, ErrorCode code, const std::string& text) {
  Response failure = Response::Failure(code, text);
  res.status = failure.HttpStatus();
  res.set_content(failure.ToJson(), kJson);
}

}  // namespace

HttpServer::HttpServer(ServiceWorker& worker, int threads)
    : worker_(worker), http_(std::make_unique<httplib::Server>()) {
  // The factory runs when listening begins, after this constructor has returned, so `threads` is
  // captured by value.
  http_->new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
  http_->set_payload_max_length(BackendService::kMaxBodyBytes);
  http_->set_keep_alive_max_count(1'000'000);
  // In seconds: an idle connection gives its pool thread back after this long.
  http_->set_keep_alive_timeout(3);
  http_->set_tcp_nodelay(true);

  // The pattern takes letters only, so a path such as /api/foo1 matches no route and is answered
  // by the 404 case below. A missing ticket header arrives as an empty string.
  http_->Post(R"(/api/([A-Za-z]+))", [this](const httplib::Request& req, httplib::Response& res) {
    Request request{req.matches[1].str(), req.get_header_value("X-Session-Ticket"), req.body};
    Response response = worker_.Call(std::move(request));
    res.status = response.HttpStatus();
    res.set_content(response.ToJson(), kJson);
  });
  http_->Get("/health", [](const httplib::Request&, httplib::Response& res) {
    res.set_content(Response::Success({{"status", "ok"}}).ToJson(), kJson);
  });
  // Called for every status >= 400; answers that already carry a body are the service's own.
  http_->set_error_handler(
      httplib::Server::HandlerWithResponse([](const httplib::Request&, httplib::Response& res) {
        if (!res.body.empty()) return httplib::Server::HandlerResponse::Unhandled;
        switch (res.status) {
          case 404:
            SetFailure(res, ErrorCode::UnknownOperation, "no such path or method");
            break;
          case 413:
            SetFailure(res, ErrorCode::RequestTooLarge, "the request body is larger than 1 MiB");
            break;
          case 400:
            SetFailure(res, ErrorCode::InvalidRequest, "malformed HTTP request");
            break;
          default: {
            // SetFailure overwrites the status with the one for InvalidRequest, so the original is
            // put back: a 414 stays 414 with code 1100 in its body.
            int status = res.status;
            SetFailure(res, ErrorCode::InvalidRequest, "request refused");
            res.status = status;
          }
        }
        return httplib::Server::HandlerResponse::Handled;
      }));
  http_->set_exception_handler(
      [](const httplib::Request&, httplib::Response& res, std::exception_ptr) {
        SetFailure(res, ErrorCode::InternalError, "internal error");
      });
}

HttpServer::~HttpServer() {
  Stop();
}

int HttpServer::Bind(int port) {
  const char* loopback = "127.0.0.1";
  if (port == 0) {
    int bound = http_->bind_to_any_port(loopback);
    if (bound <= 0) throw std::runtime_error("cannot bind a port on 127.0.0.1");
    return bound;
  }
  if (!http_->bind_to_port(loopback, port)) {
    throw std::runtime_error("cannot bind 127.0.0.1:" + std::to_string(port));
  }
  return port;
}

void HttpServer::Run() {
  http_->listen_after_bind();
}

void HttpServer::Start() {
  finished_ = false;
  // `finished_` is set once Run returns, so the wait below also ends when listening fails at once
  // and is_running() never turns true.
  thread_ = std::thread([this] {
    Run();
    finished_ = true;
  });
  // A stop that came before the listening loop began would be lost, so wait for it.
  while (!http_->is_running() && !finished_) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

void HttpServer::Stop() {
  http_->stop();
  // stop() makes Run return, which lets the join finish. After Run on the caller's own thread, or
  // on a second call, there is nothing to join.
  if (thread_.joinable()) thread_.join();
}

}  // namespace server
