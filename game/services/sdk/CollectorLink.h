#pragma once
#include <functional>
#include <memory>
#include <string>

namespace Game::Sdk {

// What the collector made of one batch.
struct CollectorAnswer {
  enum class Kind {
    Stored,   // every event of the batch is stored (repeats of stored ones included)
    Retry,    // no answer, or the collector could not store it now: send it again later
    Refused,  // the collector refused the batch (key, form or size); the text says why
  };
  Kind kind = Kind::Retry;
  std::string detail;
};

// The road from the senders to the collector of the game backend. Send blocks; it is only
// called from a sender's thread.
class CollectorLink {
 public:
  virtual ~CollectorLink() = default;
  // Delivers one batch (the collector's JSON envelope).
  virtual CollectorAnswer Send(const std::string& batch) = 0;
  // Where batches go, for log lines.
  virtual std::string Describe() const = 0;

  using Factory = std::function<std::unique_ptr<CollectorLink>(const std::string& serverUrl)>;
  // A link to `serverUrl` (an http(s) address of a lumora-backend), or, when it is empty, to the
  // game's own backend: its HTTP API when the game runs with --backend, else the embedded one.
  static std::unique_ptr<CollectorLink> Create(const std::string& serverUrl);
  // The same without the factory of SetFactory.
  static std::unique_ptr<CollectorLink> CreateDefault(const std::string& serverUrl);
  // Makes links with `factory` instead (tests); empty restores the default.
  static void SetFactory(Factory factory);
};

}  // namespace Game::Sdk
