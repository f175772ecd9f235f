#pragma once
#include <functional>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/frame/Singleton.h"

namespace Game::Utility {

// A progress bar for a screen that waits for a server response: it walks to 90 % over
// `targetTime` seconds and holds there until StopLoader says the response is in, then shows
// 100 %, runs the follow-up and hides the busy overlay.
class Loader : public Singleton<Loader> {
 public:
  // Raised once the bar has finished and the overlay is hidden.
  static inline engine::Event<> OnLoadingMenuUnload;

  // The walking-dog figure and its animation player (bool "isWalking").
  engine::Ptr<engine::SceneObject> LoadingWoof;
  engine::Ptr<engine::Animator> LoadingWoofAnima;
  // The bar (fill 0..1) and its percentage label.
  engine::Ptr<engine::Image> LoaderImage;
  engine::Ptr<engine::Text> progressText;
  // Seconds the bar takes to reach 90 % (a scene setting).
  float targetTime = 3;

  float currentTime = 0;
  bool isLoaderCompleted = false;
  bool isResponseRecived = false;

  // Starts the bar on the per-frame tick and the dog walking.
  void StartLoader();
  // The awaited response is in: once the bar is at 90 %, shows 100 %, runs `action`, and after
  // 0.01 s hides the overlay, raises OnLoadingMenuUnload and resets.
  void StopLoader(std::function<void()> action);
  // Shows `p` (0..1) on the bar and as "{0}%"; at 0.9 or more the bar stops walking on its own.
  void SetLoadingUI(float p);

 protected:
  void OnDisable() override;

 private:
  void UpdateLoaderUI();
  engine::Routine FinishLoader(std::function<void()> action);
  void ResetLoader();
  bool subscribed_ = false;
};

}  // namespace Game::Utility
