#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "game/frame/constants/UIViewType.h"

namespace Game::SlotEngine {

// A message box with two buttons, as the common popup shows it.
struct PopupRequest {
  std::string title;  // the question box's; the common popup has none
  std::string body;
  std::string positiveButton;
  std::string negativeButton;
  std::function<void()> onPositive;
  std::function<void()> onNegative;
};

// The slot engine's calls into managers that live elsewhere (popups, view registry, ads,
// achievements, analytics, scene flow). Each hook may be set by the scene that owns the manager;
// an unset hook is logged and skipped, so a slot runs (and is tested) without them. Every call is
// also raised as an event so tests and tools can see what the slot asked for.
class SlotServices {
 public:
  static inline std::function<void(const PopupRequest&)> showCommonPopup;
  // the question box (positive: its left button)
  static inline std::function<void(const PopupRequest&)> askQuestion;
  static inline std::function<void(GlobalConstants::UIViewType)> openView;
  static inline std::function<void(GlobalConstants::UIViewType)> closeView;
  // reason, completion (called when the ad was watched to the end)
  static inline std::function<void(const std::string&, std::function<void()>)> showRewardedAd;
  // achievement type name, increment
  static inline std::function<void(const std::string&, int64_t)> updateAchievement;
  // an analytics event, as "Name|arg|arg..."
  static inline std::function<void(const std::string&)> track;
  // the audio manager's switches
  static inline std::function<void(bool)> setMusic;
  static inline std::function<void(bool)> setSound;
  static inline std::function<bool()> isMusicOn;
  static inline std::function<bool()> isSoundOn;
  // scene name; default: engine::Scenes::Load
  static inline std::function<void(const std::string&)> loadScene;

  static inline engine::Event<const PopupRequest&> OnPopupShown;
  static inline engine::Event<const PopupRequest&> OnQuestionAsked;
  static inline engine::Event<GlobalConstants::UIViewType> OnViewOpened;
  static inline engine::Event<const std::string&> OnSceneLoadRequested;
  static inline engine::Event<const std::string&, int64_t> OnAchievementUpdated;
  static inline engine::Event<const std::string&> OnTracked;

  // Shows the common popup.
  static void ShowCommonPopup(const PopupRequest& request);
  // Asks a question in the question box; without one the negative answer is taken.
  static void AskQuestion(const PopupRequest& request);
  // Opens / closes a registered view.
  static void OpenView(GlobalConstants::UIViewType type);
  static void CloseView(GlobalConstants::UIViewType type);
  // Asks for a rewarded ad with `reason`; `onComplete` runs once it was watched.
  static void ShowRewardedAd(const std::string& reason, std::function<void()> onComplete);
  // Adds `increment` to the achievement called `type`.
  static void UpdateAchievement(const std::string& type, int64_t increment);
  // Reports an analytics event.
  static void Track(const std::string& event);
  // Loads a scene by name.
  static void LoadScene(const std::string& name);
  // Music and sound switches (on when no audio manager answers).
  static void SetMusic(bool on);
  static void SetSound(bool on);
  static bool IsMusicOn();
  static bool IsSoundOn();
  // Forgets every hook and subscriber (tests).
  static void Reset();
};

}  // namespace Game::SlotEngine
