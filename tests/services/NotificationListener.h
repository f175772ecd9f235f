#pragma once
#include <gio/gio.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace lumora::test {

// A desktop notification server for tests: owns org.freedesktop.Notifications on the session
// bus (its own connection and thread), records every Notify call and can click a notification
// (the "default" action) as a player would.
class NotificationListener {
 public:
  struct Call {
    uint32_t id = 0;
    std::string appName, summary, body;
    std::vector<std::string> actions;
  };

  NotificationListener();
  ~NotificationListener();
  // True once the bus name is ours.
  bool Ready() const { return ready_; }
  std::vector<Call> Calls();
  // Waits (up to a few seconds of real time) until `count` notifications arrived.
  bool WaitForCalls(size_t count);
  // Emits the click on notification `id`.
  void Click(uint32_t id);

 private:
  static void OnMethod(GDBusConnection*, const gchar*, const gchar*, const gchar*,
                       const gchar* method, GVariant* params, GDBusMethodInvocation* invocation,
                       gpointer self);
  void Run();

  std::thread thread_;
  GMainContext* context_ = nullptr;
  GMainLoop* loop_ = nullptr;
  GDBusConnection* connection_ = nullptr;
  std::atomic<bool> ready_{false};
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<Call> calls_;
  uint32_t nextId_ = 100;
};

}  // namespace lumora::test
