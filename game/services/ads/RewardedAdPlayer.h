#pragma once
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/services/ads/AdCreative.h"

namespace Game::Services::Ads {

// The full-screen player of a rewarded video, drawn above everything: the creative's scenes with
// their soundtrack, an "Ad" badge, a countdown to the reward with a progress bar, and a close
// button. When the video has played to its end the reward is earned and an end card offers the
// creative's link and the close button. A tap on the video is a click. Closing ends it.
class RewardedAdPlayer : public engine::Component {
 public:
  struct Callbacks {
    std::function<void()> onCompleted;  // the video played to its end (once)
    std::function<void()> onClicked;
    std::function<void()> onClosed;  // once, whether or not it completed
  };
  static constexpr const char* kAudioChannel = "RewardedAd";

  // Opens a player for `creative` on its own canvas (kept across scene loads).
  static RewardedAdPlayer* Open(const AdCreative& creative, Callbacks callbacks);

  // Ends the ad now (the close button, or the ad destroyed); raises onClosed once.
  void Close();
  bool Completed() const { return completed_; }
  // Seconds of the video played.
  double Elapsed() const { return elapsed_; }
  // Whole seconds left until the reward (0 once earned).
  int SecondsLeft() const;

  engine::Ptr<engine::Text> countdownText;
  engine::Ptr<engine::Image> progressFill;
  engine::Ptr<engine::Button> closeButton, videoButton, visitButton, endCloseButton;
  engine::Ptr<engine::SceneObject> endCard;
  std::vector<engine::Ptr<engine::Image>> scenes;

 protected:
  void OnUpdate() override;
  void OnDestroy() override;

 private:
  void Build();
  void ShowFrame();
  void Complete();

  AdCreative creative_;
  Callbacks callbacks_;
  double elapsed_ = 0;
  bool completed_ = false;
  bool closed_ = false;
};

}  // namespace Game::Services::Ads
