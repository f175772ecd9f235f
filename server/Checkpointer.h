#pragma once
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

struct sqlite3;

namespace server {

// Copies the write-ahead log back into the database file on its own thread and connection, so
// that the fsyncs of a checkpoint do not stall the writer. The writer wakes it after commits.
// Under endless writes a passive checkpoint never catches up completely and the log could not
// start over, so after each passive round it holds the writer back for a moment (`writerLock`)
// and finishes the few frames that came in meanwhile.
class Checkpointer {
 public:
  // Opens a second connection to `path` (already in WAL mode).
  Checkpointer(const std::string& path, std::mutex& writerLock);
  // Finishes a running checkpoint and closes the connection.
  ~Checkpointer();
  Checkpointer(const Checkpointer&) = delete;
  Checkpointer& operator=(const Checkpointer&) = delete;

  // Asks for a checkpoint soon; cheap, callable from the writer's commit hook.
  void Wake();

 private:
  void Work();

  sqlite3* db_ = nullptr;
  std::mutex& writerLock_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool wanted_ = false;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace server
