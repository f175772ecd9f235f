#pragma once
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "game/services/DesktopNotifier.h"
#include "game/services/ScheduledNotification.h"

namespace Game::Services {

// The desktop's local-notification service: channels and a schedule of notifications kept in
// the data folder ("notifications.json"), so that they survive restarts. While the game runs,
// Poll delivers what is due through the desktop's notification server (a logged line without
// one). What fell due while the game was closed is shown once at the next start when it is at
// most kStaleAfter late, and dropped otherwise: a reminder hours after its moment misleads.
class LocalNotificationService {
 public:
  using TimePoint = std::chrono::system_clock::time_point;

  static constexpr std::chrono::minutes kStaleAfter{60};
  static constexpr const char* kFileName = "notifications.json";

  // A notification the game is told about: delivered while it runs, or clicked.
  struct Delivered {
    int32_t id = 0;
    std::string title;
    std::string intentData;
  };
  static inline engine::Event<const Delivered&> OnNotificationReceived;
  static inline engine::Event<const Delivered&> OnNotificationClicked;

  // The service over the current data folder, loaded on first use and again when the folder
  // changes.
  static LocalNotificationService& Instance();
  // Forgets the loaded service (the next Instance() reads the folder again).
  static void Reset();

  explicit LocalNotificationService(std::filesystem::path file);

  // The desktop asks nobody: notifications are allowed once asked for.
  bool HasPermission() const { return permission_; }
  void RequestPermission();
  void RegisterChannel(const NotificationChannel& channel);
  const std::vector<NotificationChannel>& Channels() const { return channels_; }
  // Schedules `n` (its id is assigned) and returns the id.
  int32_t Send(ScheduledNotification n);
  // Removes the pending notification `id`; false when none is pending.
  bool Cancel(int32_t id);
  const std::vector<ScheduledNotification>& Pending() const { return pending_; }
  // When `n` fires, read in the device's zone now.
  static TimePoint FireTime(const ScheduledNotification& n);

  // Once at start: what fell due while closed is shown once when still recent, else dropped.
  void Open(TimePoint now);
  // Delivers every pending notification due at `now`, and hands over clicks.
  void Poll(TimePoint now);

  DesktopNotifier& Notifier() { return *notifier_; }

 private:
  void Load();
  void Save() const;
  void Deliver(const ScheduledNotification& n, bool whileRunning);

  std::filesystem::path file_;
  std::vector<NotificationChannel> channels_;
  std::vector<ScheduledNotification> pending_;
  int32_t nextId_ = 1;
  bool permission_ = false;
  bool opened_ = false;
  std::unique_ptr<DesktopNotifier> notifier_;
};

}  // namespace Game::Services
