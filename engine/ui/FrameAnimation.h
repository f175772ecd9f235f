#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UIEvent.h"

namespace engine {

// Frame-by-frame sprite animation on the object's Image or SpriteRenderer: shows each frame for
// `frameSeconds` of game time, once or looping. A non-looping run ends on its last frame and
// raises Completed once; Play starts it again from the first frame.
class FrameAnimation : public Component {
 public:
  void SetFrames(std::vector<std::shared_ptr<const Sprite>> frames) { frames_ = std::move(frames); }
  void SetFrameSeconds(float seconds) { frame_seconds_ = seconds > 0 ? seconds : 0.1f; }
  void SetLoop(bool loop) { loop_ = loop; }
  // Starts playing whenever the component is enabled.
  void SetPlayOnEnable(bool on) { play_on_enable_ = on; }

  // Plays from the first frame.
  void Play();
  // Holds the current frame.
  void Pause() { playing_ = false; }
  // Stops and shows the first frame.
  void Stop();
  bool IsPlaying() const { return playing_; }
  int CurrentFrame() const { return frame_; }
  // Raised when a non-looping run reaches its end.
  UIEvent<>& Completed() { return completed_; }

 protected:
  void OnEnable() override;
  void OnUpdate() override;

 private:
  void Show();
  std::vector<std::shared_ptr<const Sprite>> frames_;
  float frame_seconds_ = 0.1f;
  bool loop_ = true;
  bool play_on_enable_ = true;
  bool playing_ = false;
  int frame_ = 0;
  float elapsed_ = 0;
  UIEvent<> completed_;
};

}  // namespace engine
