#pragma once
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

struct sqlite3;

namespace Game::Sdk {

// A durable first-in first-out queue of events (JSON texts) in one SQLite file of the data
// folder. Append returns once the event is in the file's write-ahead log, so a killed process
// loses nothing it was told was queued. Thread-safe: the game appends on the main thread while
// the sender reads and removes on its own.
class EventQueue {
 public:
  struct Entry {
    int64_t seq = 0;
    std::string body;
  };

  // Opens (or creates) the queue at `file`; throws std::runtime_error when it cannot.
  explicit EventQueue(const std::filesystem::path& file);
  ~EventQueue();
  EventQueue(const EventQueue&) = delete;
  EventQueue& operator=(const EventQueue&) = delete;

  // Queues `body`; false (nothing queued) when the file cannot be written.
  bool Append(const std::string& body);
  // The oldest entries, at most `limit` of them and, beyond the first, at most `maxBytes` of
  // bodies together.
  std::vector<Entry> Oldest(int limit, std::size_t maxBytes);
  // Removes every entry up to and including `seq`.
  void RemoveThrough(int64_t seq);
  // Entries waiting.
  int64_t Count();

 private:
  void Exec(const char* sql);

  std::mutex mutex_;
  sqlite3* db_ = nullptr;
};

}  // namespace Game::Sdk
