/*
 * Steps through a list of sprites on game time and pushes the current one into the object's Image,
 * or into its SpriteRenderer if there is no Image.
 */
#include "engine/ui/FrameAnimation.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteRenderer.h"

namespace engine {

void FrameAnimation::Play() {
  frame_ = 0;
  elapsed_ = 0;
  playing_ = !frames_.empty();
  Show();
}

void FrameAnimation::Stop() {
  playing_ = false;
  frame_ = 0;
  elapsed_ = 0;
  Show();
}

void FrameAnimation::OnEnable() {
  if (play_on_enable_) Play();
}

void FrameAnimation::OnUpdate() {
  if (!playing_) return;
  elapsed_ += Time::DeltaTime();
  const int count = static_cast<int>(frames_.size());
  // A long update may pass several frames: at 0.1 s a frame, 0.25 s advances two and carries 0.05
  // s over.
  while (playing_ && elapsed_ >= frame_seconds_) {
    elapsed_ -= frame_seconds_;
    if (frame_ + 1 < count) {
      ++frame_;
    } else if (loop_) {
      frame_ = 0;
    } else {
      // State and sprite are settled before the event, so a handler may call Play without being
      // overwritten afterwards.
      playing_ = false;
      Show();
      completed_.Invoke();
      return;
    }
  }
  Show();
}

void FrameAnimation::Show() {
  if (frames_.empty()) return;
  const auto& sprite = frames_[static_cast<size_t>(frame_) % frames_.size()];
  if (auto* img = GetComponent<Image>())
    img->SetSprite(sprite);
  else if (auto* sr = GetComponent<SpriteRenderer>())
    sr->SetSprite(sprite);
}

}  // namespace engine
