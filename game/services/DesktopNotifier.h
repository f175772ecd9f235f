#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

struct _NotifyNotification;

namespace Game::Services {

// Shows notifications on the desktop's notification server (freedesktop notifications over the
// session bus, through libnotify) and reports clicks on them. Without a session bus or a server
// each notification becomes one log line instead.
class DesktopNotifier {
 public:
  struct Shown {
    int32_t id = 0;
    std::string title;
    std::string intentData;
  };

  DesktopNotifier() = default;
  ~DesktopNotifier();
  DesktopNotifier(const DesktopNotifier&) = delete;
  DesktopNotifier& operator=(const DesktopNotifier&) = delete;

  // True when a session bus is configured (no bus is started for us).
  static bool SessionBusPresent();
  // Shows the notification `id`; false when it went to the log instead.
  bool Show(int32_t id, const std::string& title, const std::string& body,
            const std::string& intentData);
  // Dispatches the bus's events, then hands over the ids clicked since the last call.
  std::vector<int32_t> TakeClicks();
  // What was shown as `id` (empty when unknown).
  Shown Clicked(int32_t id) const;
  // Notifications that reached the desktop's server, and lines logged instead.
  int ShownOnDesktop() const { return shownOnDesktop_; }
  int Logged() const { return logged_; }

 private:
  bool Ready();
  static void OnAction(_NotifyNotification* n, char* action, void* self);
  static void OnClosed(_NotifyNotification* n, void* self);

  bool tried_ = false;
  bool ready_ = false;
  int shownOnDesktop_ = 0;
  int logged_ = 0;
  std::map<int32_t, Shown> shown_;
  std::map<_NotifyNotification*, int32_t> live_;
  std::vector<int32_t> clicks_;
};

}  // namespace Game::Services
