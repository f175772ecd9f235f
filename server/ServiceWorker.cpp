#include "server/ServiceWorker.h"

#include <future>

namespace server {

// The worker starts running during construction, so worker_ must stay the last member: Work uses
// the service, mutex, queue and flag at once.
ServiceWorker::ServiceWorker(ServiceOptions options)
    : service_(std::make_unique<BackendService>(std::move(options))), worker_([this] { Work(); }) {}

ServiceWorker::~ServiceWorker() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  worker_.join();
}

void ServiceWorker::Submit(Request request, Callback onDone) {
  {
    std::lock_guard lock(mutex_);
    if (!stopping_) {
      queue_.emplace_back(std::move(request), std::move(onDone));
      wake_.notify_one();
      return;
    }
  }
  // Reached only when the request was not queued, so onDone has not been moved from. It runs after
  // the lock is released, so it may call Submit again.
  if (onDone) onDone(Response::Failure(ErrorCode::ServiceUnavailable, "the backend is stopping"));
}

Response ServiceWorker::Call(Request request) {
  // Reads need no turn on the writer: they run here, on their own reader connection; so do
  // writes on a store that keeps concurrent writers apart itself.
  if (service_->RunsBeside(request.op)) return service_->Handle(request);
  std::promise<Response> answer;
  std::future<Response> result = answer.get_future();
  Submit(std::move(request),
         [&answer](Response response) { answer.set_value(std::move(response)); });
  return result.get();
}

void ServiceWorker::Work() {
  for (;;) {
    std::pair<Request, Callback> job;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
      if (queue_.empty()) return;  // stopping, and everything queued was served
      job = std::move(queue_.front());
      queue_.pop_front();
    }
    // Served outside the lock, so that other threads can queue work meanwhile.
    Response response = service_->Handle(job.first);
    if (!job.second) continue;
    try {
      job.second(std::move(response));
    } catch (...) {
      // The worker must outlive a faulty callback.
    }
  }
}

}  // namespace server
