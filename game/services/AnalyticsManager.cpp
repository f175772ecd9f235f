#include "game/services/AnalyticsManager.h"

namespace Game::Managers {

namespace {

using namespace GlobalConstants;

const char* Name(GameType t) { return t == GameType::Slots ? "Slots" : "SpinWheel"; }
const char* Name(GameStatus s) {
  return s == GameStatus::started ? "started" : s == GameStatus::finished ? "finished" : "error";
}
const char* Name(GameResult r) {
  switch (r) {
    case GameResult::won: return "won";
    case GameResult::lost: return "lost";
    case GameResult::push: return "push";
    default: return "none";
  }
}
const char* Name(SlotType s) {
  switch (s) {
    case SlotType::GrillKing: return "GrillKing";
    case SlotType::BrewHaul: return "BrewHaul";
    case SlotType::FiestaParade: return "FiestaParade";
    default: return "None";
  }
}

}  // namespace

void AnalyticsManager::TrackGameReadyEvent(GameType gameType, SlotType slot) {
  OnEventTracked.Raise(std::string("GameReady|") + Name(gameType) + "|" + Name(slot));
}

void AnalyticsManager::TrackPlayingGameEvent(GameType gameType, GameStatus status,
                                             GameResult result, SlotType slot,
                                             const std::string& message) {
  OnEventTracked.Raise(std::string("PlayingGame|") + Name(gameType) + "|" + Name(status) + "|" +
                       Name(result) + "|" + Name(slot) + "|" + message);
}

void AnalyticsManager::TokenAddedTrackEvent(const std::string& reason, const std::string& source,
                                            int64_t amount) {
  OnEventTracked.Raise("TokenAdded|" + reason + "|" + source + "|" + std::to_string(amount));
}

void AnalyticsManager::TokenRemovedTrackEvent(const std::string& reason, const std::string& source,
                                              int64_t amount) {
  OnEventTracked.Raise("TokenRemoved|" + reason + "|" + source + "|" + std::to_string(amount));
}

void AnalyticsManager::TrackNotificationEvent(const std::string& event, const std::string& title,
                                              int32_t id) {
  OnEventTracked.Raise(event + "|notification_name=" + title +
                       "|notification_id=" + std::to_string(id) + "|notification_type=push");
}

}  // namespace Game::Managers
