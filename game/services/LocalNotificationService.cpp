/*
 * Keeps the notification schedule in a JSON file in the data folder and delivers entries as they
 * fall due. Send, Cancel and channel changes update the lists in memory and write the file at
 * once. Poll drives the rest: its first call runs Open for what fell due while the game was
 * closed, and each call then delivers due entries and passes on clicks. Nothing fires between
 * polls.
 */
#include "game/services/LocalNotificationService.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/Platform.h"
#include "game/services/LocalTime.h"

namespace Game::Services {

namespace {
std::unique_ptr<LocalNotificationService>& Current() {
  static std::unique_ptr<LocalNotificationService> service;
  return service;
}
}  // namespace

LocalNotificationService& LocalNotificationService::Instance() {
  auto& service = Current();
  // A new data folder (another player's, a test's) has its own schedule.
  const auto file = engine::Platform::DataDir() / kFileName;
  // A changed data folder destroys the old service and loads another, so a reference from an
  // earlier call must not be kept across such a change.
  if (!service || service->file_ != file)
    service = std::make_unique<LocalNotificationService>(file);
  return *service;
}

void LocalNotificationService::Reset() {
  Current().reset();
}

LocalNotificationService::LocalNotificationService(std::filesystem::path file)
    : file_(std::move(file)), notifier_(std::make_unique<DesktopNotifier>()) {
  Load();
}

void LocalNotificationService::Load() {
  const auto text = engine::Files::ReadAll(file_);
  if (!text) return;
  // Parsing with exceptions off yields a discarded value for broken text, which the object test
  // below catches along with valid JSON of another kind.
  const auto j = nlohmann::json::parse(*text, nullptr, false);
  if (!j.is_object()) {
    engine::Log::Error("Notification schedule " + file_.string() +
                       " is unreadable; starting empty");
    return;
  }
  try {
    channels_ = j.value("channels", std::vector<NotificationChannel>{});
    pending_ = j.value("pending", std::vector<ScheduledNotification>{});
    nextId_ = j.value("nextId", 1);
    permission_ = j.value("permission", false);
  } catch (const nlohmann::json::exception& e) {
    engine::Log::Error("Notification schedule " + file_.string() + ": " + e.what());
    // A field of the wrong type empties both lists, so a half-read schedule is not used.
    channels_.clear();
    pending_.clear();
  }
  // Keeps new ids clear of pending ones even if the stored counter lags: nextId 3 with a pending
  // id 7 becomes 8.
  for (const auto& n : pending_) nextId_ = std::max(nextId_, n.id + 1);
}

void LocalNotificationService::Save() const {
  const nlohmann::json j = {{"nextId", nextId_},
                            {"permission", permission_},
                            {"channels", channels_},
                            {"pending", pending_}};
  if (!engine::Files::WriteAtomic(file_, j.dump(1)))
    engine::Log::Error("Could not write the notification schedule " + file_.string());
}

void LocalNotificationService::RequestPermission() {
  if (permission_) return;
  permission_ = true;
  Save();
}

void LocalNotificationService::RegisterChannel(const NotificationChannel& channel) {
  auto it = std::find_if(channels_.begin(), channels_.end(),
                         [&](const NotificationChannel& c) { return c.id == channel.id; });
  if (it != channels_.end()) {
    // Registering an identical channel again costs no file write; a changed one replaces the entry
    // with the same id.
    if (*it == channel) return;
    *it = channel;
  } else {
    channels_.push_back(channel);
  }
  Save();
}

int32_t LocalNotificationService::Send(ScheduledNotification n) {
  // Any id set by the caller is overwritten. The counter is saved with the entry, so ids carry on
  // after a restart.
  n.id = nextId_++;
  pending_.push_back(n);
  Save();
  return n.id;
}

bool LocalNotificationService::Cancel(int32_t id) {
  const auto removed =
      std::erase_if(pending_, [id](const ScheduledNotification& n) { return n.id == id; });
  if (removed) Save();
  return removed > 0;
}

LocalNotificationService::TimePoint LocalNotificationService::FireTime(
    const ScheduledNotification& n) {
  // A local time that parses wins over the UTC stamp. It is resolved on each call, so a change of
  // time zone moves the reminder.
  if (const auto local = LocalTime::Parse(n.fireAtLocal)) return LocalTime::Resolve(*local);
  return TimePoint{} + std::chrono::seconds(n.fireAtUtc);
}

void LocalNotificationService::Open(TimePoint now) {
  if (opened_) return;
  opened_ = true;
  std::vector<ScheduledNotification> due;
  for (const auto& n : pending_)
    if (FireTime(n) <= now) due.push_back(n);
  if (due.empty()) return;
  // Removed and saved before delivery, so an entry is not delivered again if the game stops
  // midway. Both passes use the same `now` and so pick the same entries.
  std::erase_if(pending_, [&](const ScheduledNotification& n) { return FireTime(n) <= now; });
  Save();
  for (const auto& n : due) {
    // An entry exactly kStaleAfter old is still shown; older ones are only logged.
    if (now - FireTime(n) <= kStaleAfter) {
      Deliver(n, false);
    } else {
      engine::Log::Info("Notification " + std::to_string(n.id) + " \"" + n.title +
                        "\" fell due while the game was closed; dropped");
    }
  }
}

void LocalNotificationService::Poll(TimePoint now) {
  Open(now);
  std::vector<ScheduledNotification> due;
  for (const auto& n : pending_)
    if (FireTime(n) <= now) due.push_back(n);
  if (!due.empty()) {
    std::erase_if(pending_, [&](const ScheduledNotification& n) { return FireTime(n) <= now; });
    Save();
    // Works on copies, so a handler of the received event may call Send or Cancel without
    // disturbing this loop.
    for (const auto& n : due) Deliver(n, true);
  }
  for (const int32_t id : notifier_->TakeClicks()) {
    engine::Log::Info("Notification " + std::to_string(id) + " clicked");
    const DesktopNotifier::Shown shown = notifier_->Clicked(id);
    OnNotificationClicked.Raise({shown.id, shown.title, shown.intentData});
  }
}

void LocalNotificationService::Deliver(const ScheduledNotification& n, bool whileRunning) {
  notifier_->Show(n.id, n.title, n.body, n.intentData);
  // The received event is raised only for entries that fall due during play; those caught up by
  // Open are shown without it.
  if (whileRunning) OnNotificationReceived.Raise({n.id, n.title, n.intentData});
}

}  // namespace Game::Services
