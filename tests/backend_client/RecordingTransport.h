#pragma once
#include <algorithm>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/backend/IBackendTransport.h"
#include "game/backend/ReplyQueue.h"

namespace lumora::test {

// One request as a client sent it.
struct SentRequest {
  std::string op;
  std::string name;  // the server function for "executeFunction", else the operation
  nlohmann::json args;
  bool hadTicket = false;
};

// What a RecordingTransport saw, and what it should do; shared with the test, so it outlives the
// transport that the manager owns. Main thread only.
struct TransportJournal {
  std::vector<SentRequest> sent;
  std::set<std::string> failing;  // names answered with `failureCode` instead of being served
  int failureCode = 1500;
  std::set<std::string> holding;  // names kept back until released

  // Names sent so far, in order.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& r : sent) names.push_back(r.name);
    return names;
  }
  // Requests named `name`, in order.
  std::vector<SentRequest> Named(const std::string& name) const {
    std::vector<SentRequest> out;
    for (const auto& r : sent)
      if (r.name == name) out.push_back(r);
    return out;
  }
  int Count(const std::string& name) const { return static_cast<int>(Named(name).size()); }
};

// Wraps a real transport: records each request, fails or holds back chosen ones.
class RecordingTransport : public Game::Networking::PlayFab::IBackendTransport {
 public:
  using BackendRequest = Game::Networking::PlayFab::BackendRequest;
  using BackendReply = Game::Networking::PlayFab::BackendReply;

  RecordingTransport(std::unique_ptr<IBackendTransport> inner,
                     std::shared_ptr<TransportJournal> journal)
      : inner_(std::move(inner)), journal_(std::move(journal)) {}

  void Send(BackendRequest request, Callback onDone) override {
    SentRequest sent;
    sent.op = request.op;
    nlohmann::json body = nlohmann::json::parse(request.body.empty() ? "{}" : request.body);
    sent.name = request.op == "executeFunction" ? body.value("functionName", "") : request.op;
    sent.args =
        request.op == "executeFunction" ? body.value("functionParameter", nlohmann::json()) : body;
    sent.hadTicket = !request.ticket.empty();
    journal_->sent.push_back(sent);
    if (journal_->failing.contains(sent.name)) {
      Fail(std::move(onDone));
      return;
    }
    if (journal_->holding.contains(sent.name)) {
      held_.push_back({std::move(request), std::move(onDone)});
      return;
    }
    inner_->Send(std::move(request), std::move(onDone));
  }

  int InFlight() const override {
    return inner_->InFlight() + own_.Waiting() + static_cast<int>(held_.size());
  }
  std::string Describe() const override { return "recording " + inner_->Describe(); }

  // Requests held back so far.
  int Held() const { return static_cast<int>(held_.size()); }
  // Lets the oldest held request through (to the service), or fails it.
  void ReleaseOldest(bool serve) {
    if (held_.empty()) return;
    HeldRequest request = std::move(held_.front());
    held_.erase(held_.begin());
    if (serve)
      inner_->Send(std::move(request.request), std::move(request.onDone));
    else
      Fail(std::move(request.onDone));
  }

 private:
  struct HeldRequest {
    BackendRequest request;
    Callback onDone;
  };
  void Fail(Callback onDone) {
    const uint64_t id = own_.Add(std::move(onDone));
    BackendReply reply;
    reply.code = journal_->failureCode;
    reply.error = "InjectedFailure";
    reply.message = "failed by the test";
    own_.Deliver(id, std::move(reply));
  }

  std::unique_ptr<IBackendTransport> inner_;
  std::shared_ptr<TransportJournal> journal_;
  Game::Networking::PlayFab::ReplyQueue own_;
  std::vector<HeldRequest> held_;
};

}  // namespace lumora::test
