/*
 * Shows notifications through libnotify, or logs them when no desktop service can be reached, and
 * collects clicks for the owner to fetch. Show records every notification by id and keeps a handle
 * for those on screen. libnotify's callbacks find their id through that handle and run while
 * TakeClicks pumps the GLib main context, so clicks surface only if TakeClicks is called
 * regularly.
 */
#include "game/services/DesktopNotifier.h"

#include <libnotify/notify.h>

#include <cstdlib>
#include <filesystem>

#include "engine/core/Log.h"

namespace Game::Services {

namespace {
constexpr const char* kAppName = "Lumora Mini";
}  // namespace

DesktopNotifier::~DesktopNotifier() {
  // The "closed" handlers carry `this`, so they are disconnected before the reference is dropped.
  for (auto& [n, id] : live_) {
    g_signal_handlers_disconnect_by_data(n, this);
    g_object_unref(n);
  }
  live_.clear();
}

// Only a configured bus counts: GLib would otherwise try to launch one for us.
bool DesktopNotifier::SessionBusPresent() {
  const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  if (address && *address) return true;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  std::error_code ec;
  return runtime && *runtime && std::filesystem::exists(std::filesystem::path(runtime) / "bus", ec);
}

// The outcome of the first attempt is kept for the life of the object: a bus that appears later is
// not picked up, and the log line is written once.
bool DesktopNotifier::Ready() {
  if (!tried_) {
    tried_ = true;
    ready_ = SessionBusPresent() && (notify_is_initted() || notify_init(kAppName));
    if (!ready_) engine::Log::Info("No desktop notification service; notifications are logged");
  }
  return ready_;
}

bool DesktopNotifier::Show(int32_t id, const std::string& title, const std::string& body,
                           const std::string& intentData) {
  // Recorded before the outcome is known and kept after closing, so Clicked can still supply the
  // title and intent data.
  shown_[id] = {id, title, intentData};
  if (Ready()) {
    NotifyNotification* n = notify_notification_new(title.c_str(), body.c_str(), nullptr);
    notify_notification_set_app_name(n, kAppName);
    notify_notification_set_urgency(n, NOTIFY_URGENCY_NORMAL);
    notify_notification_set_hint(n, "lumora-id", g_variant_new_int32(id));
    // "default" is the click on the notification itself.
    notify_notification_add_action(
        n, "default", "Open", NOTIFY_ACTION_CALLBACK(&DesktopNotifier::OnAction), this, nullptr);
    g_signal_connect(n, "closed", G_CALLBACK(&DesktopNotifier::OnClosed), this);
    GError* error = nullptr;
    if (notify_notification_show(n, &error)) {
      // Only a notification the server accepted enters live_, which then owns the reference; the
      // failure path below releases it at once.
      live_[n] = id;
      ++shownOnDesktop_;
      return true;
    }
    engine::Log::Error(std::string("Desktop notification failed: ") +
                       (error ? error->message : "unknown error"));
    if (error) g_error_free(error);
    g_signal_handlers_disconnect_by_data(n, this);
    g_object_unref(n);
  }
  ++logged_;
  engine::Log::Info("Notification " + std::to_string(id) + ": " + title + " - " + body);
  return false;
}

void DesktopNotifier::OnAction(NotifyNotification* n, char* action, void* self) {
  auto* notifier = static_cast<DesktopNotifier*>(self);
  const auto it = notifier->live_.find(n);
  if (it != notifier->live_.end() && std::string_view(action) == "default")
    notifier->clicks_.push_back(it->second);
}

void DesktopNotifier::OnClosed(NotifyNotification* n, void* self) {
  auto* notifier = static_cast<DesktopNotifier*>(self);
  const auto it = notifier->live_.find(n);
  if (it == notifier->live_.end()) return;
  // Erased before the reference goes, so no lookup meets a dead handle. A click already queued in
  // clicks_ survives, as it holds the id.
  notifier->live_.erase(it);
  g_signal_handlers_disconnect_by_data(n, self);
  g_object_unref(n);
}

std::vector<int32_t> DesktopNotifier::TakeClicks() {
  // Runs events that are already waiting and never blocks. Without libnotify there is nothing to
  // pump.
  if (ready_) {
    while (g_main_context_iteration(nullptr, FALSE)) {
    }
  }
  std::vector<int32_t> clicks;
  clicks.swap(clicks_);
  return clicks;
}

DesktopNotifier::Shown DesktopNotifier::Clicked(int32_t id) const {
  const auto it = shown_.find(id);
  return it == shown_.end() ? Shown{id, "", ""} : it->second;
}

}  // namespace Game::Services
