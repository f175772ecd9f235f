/*
 * Static relay between the slot code and the managers around it: a request is first raised as an
 * event, where one exists for it, and then passed to its hook if that is set. Closing a view and
 * the audio switches raise no event. What happens without a hook differs by call: a log line, a
 * default answer, a direct scene load or nothing.
 */
#include "game/slot_engine/SlotServices.h"

#include "engine/core/Log.h"
#include "engine/core/Scenes.h"

namespace Game::SlotEngine {

// With no hook the body is just logged and neither button callback runs.
void SlotServices::ShowCommonPopup(const PopupRequest& request) {
  OnPopupShown.Raise(request);
  if (showCommonPopup) {
    showCommonPopup(request);
  } else {
    engine::Log::Info("popup: " + request.body);
  }
}

void SlotServices::AskQuestion(const PopupRequest& request) {
  OnQuestionAsked.Raise(request);
  if (askQuestion) {
    askQuestion(request);
    return;
  }
  engine::Log::Info("question: " + request.body);
  // Answers at once, before AskQuestion returns, so a caller waiting for a reply is not left
  // hanging.
  if (request.onNegative) request.onNegative();
}

void SlotServices::OpenView(GlobalConstants::UIViewType type) {
  OnViewOpened.Raise(type);
  if (openView) openView(type);
}

void SlotServices::CloseView(GlobalConstants::UIViewType type) {
  if (closeView) closeView(type);
}

void SlotServices::ShowRewardedAd(const std::string& reason, std::function<void()> onComplete) {
  if (showRewardedAd) {
    showRewardedAd(reason, std::move(onComplete));
  } else {
    // The completion is dropped here, so no reward is paid without an ad.
    engine::Log::Info("no rewarded ad for " + reason);
  }
}

void SlotServices::UpdateAchievement(const std::string& type, int64_t increment) {
  OnAchievementUpdated.Raise(type, increment);
  if (updateAchievement) updateAchievement(type, increment);
}

void SlotServices::Track(const std::string& event) {
  OnTracked.Raise(event);
  if (track) track(event);
}

void SlotServices::LoadScene(const std::string& name) {
  OnSceneLoadRequested.Raise(name);
  if (loadScene) {
    // A hook replaces the direct load entirely; without one, a name that is not registered is
    // ignored.
    loadScene(name);
  } else if (engine::Scenes::Has(name)) {
    engine::Scenes::Load(name);
  }
}

void SlotServices::SetMusic(bool on) {
  if (setMusic) setMusic(on);
}

void SlotServices::SetSound(bool on) {
  if (setSound) setSound(on);
}

bool SlotServices::IsMusicOn() {
  return isMusicOn ? isMusicOn() : true;
}

bool SlotServices::IsSoundOn() {
  return isSoundOn ? isSoundOn() : true;
}

// Hooks and events are static and outlive a scene, so leftovers would otherwise reach the next
// user.
void SlotServices::Reset() {
  setMusic = {};
  setSound = {};
  isMusicOn = {};
  isSoundOn = {};
  showCommonPopup = {};
  askQuestion = {};
  openView = {};
  closeView = {};
  showRewardedAd = {};
  updateAchievement = {};
  track = {};
  loadScene = {};
  OnPopupShown.Clear();
  OnQuestionAsked.Clear();
  OnViewOpened.Clear();
  OnSceneLoadRequested.Clear();
  OnAchievementUpdated.Clear();
  OnTracked.Clear();
}

}  // namespace Game::SlotEngine
