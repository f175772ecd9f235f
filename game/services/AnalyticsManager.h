#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Event.h"
#include "game/frame/Singleton.h"
#include "game/frame/constants/GameResult.h"
#include "game/frame/constants/GameStatus.h"
#include "game/frame/constants/GameType.h"
#include "game/frame/constants/SlotType.h"

namespace Game::Managers {

// The game's analytics events. Until the analytics destinations land, each event is only
// announced, as one line "Name|arg|arg...", for whoever listens (tests, the debug log).
class AnalyticsManager : public Utility::Singleton<AnalyticsManager> {
 public:
  static inline engine::Event<const std::string&> OnEventTracked;

  void TrackGameReadyEvent(GlobalConstants::GameType gameType, GlobalConstants::SlotType slot);
  void TrackPlayingGameEvent(GlobalConstants::GameType gameType, GlobalConstants::GameStatus status,
                             GlobalConstants::GameResult result, GlobalConstants::SlotType slot,
                             const std::string& message = "");
  void TokenAddedTrackEvent(const std::string& reason, const std::string& source, int64_t amount);
  // "push_notification_clicked" / "push_notification_received" of notification `id` titled
  // `title` (type "push").
  void TrackNotificationEvent(const std::string& event, const std::string& title, int32_t id);
  void TokenRemovedTrackEvent(const std::string& reason, const std::string& source,
                              int64_t amount);
};

}  // namespace Game::Managers
