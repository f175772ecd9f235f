#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {
class Image;
}

namespace Game::SlotEngine {

// The drawn image of one reel cell.
class ReelIconView : public engine::Component {
 public:
  engine::Image* icon = nullptr;

  // A non-forced fade (the ingredient collect effect) starts / has ended for a symbol code; the
  // theme's free-spin handler listens.
  static inline engine::Event<int32_t> OnCollectingStarted;
  static inline engine::Event<int32_t> OnCollected;

  // Shows the sprite called `image` (nothing for an empty name or a missing sprite).
  void SetIcon(const std::string& image);
  // Forced: the colour at once. Otherwise the collect effect (pulse, settle, fade to `colour`),
  // with `OnAnimationStarted` before and `OnAnimated` after.
  void FadeIcon(engine::Color colour, bool isForced, std::function<void()> OnAnimated = {},
                std::function<void()> OnAnimationStarted = {});

 private:
  engine::Routine CollectEffect(engine::Color colour, std::function<void()> OnAnimated);
};

}  // namespace Game::SlotEngine
