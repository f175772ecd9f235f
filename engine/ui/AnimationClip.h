#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/tween/Ease.h"
#include "engine/ui/Sprite.h"

namespace engine {

class SceneObject;

// What an animation track moves on its target object.
enum class AnimProperty : uint8_t {
  PositionX,
  PositionY,  // local position
  ScaleX,
  ScaleY,
  Scale,       // local scale (Scale: both)
  Rotation,    // local rotation, degrees
  Alpha,       // the first graphic's alpha, else the canvas group's
  FillAmount,  // the image's fill
  Active,      // the object's active switch (on at 0.5 and above)
  Sprite,      // index into the track's sprites (image or sprite renderer)
  Custom,      // the track's own setter
};

// A key of a track: at `time` seconds the value is `value`; `ease` shapes the way to the next
// key. Active and Sprite tracks step instead of easing.
struct Keyframe {
  float time = 0;
  float value = 0;
  Ease ease = Ease::Linear;
};

// One property of one object over time. `path` is relative to the animated object ("" for the
// object itself).
struct AnimationTrack {
  std::string path;
  AnimProperty property = AnimProperty::PositionX;
  std::vector<Keyframe> keys;                                  // sorted by time
  std::vector<std::shared_ptr<const engine::Sprite>> sprites;  // for AnimProperty::Sprite
  std::function<void(float)> setter;                           // for AnimProperty::Custom

  // The value at `time` (the first key's before it, the last one's after it).
  float Sample(float time) const;
};

// An animation written in code: tracks of keys, named events at clip times, a length and
// whether it loops. Shared by the animators and skeletons that play it.
//
//   auto pulse = std::make_shared<AnimationClip>("Pulse", 1.f, true);
//   pulse->AddTrack("Icon", AnimProperty::Scale, {{0, 1}, {0.5f, 1.2f, Ease::OutSine}, {1, 1}})
//        .AddEvent(0.5f, "Peak");
class AnimationClip {
 public:
  struct Mark {
    float time = 0;
    std::string name;
    std::function<void()> fn;  // may be empty; the player's event is raised either way
  };

  AnimationClip(std::string name, float length, bool loop = false)
      : name_(std::move(name)), length_(length > 0 ? length : 0), loop_(loop) {}

  // Adds a track moving `property` of the object at `path`.
  AnimationClip& AddTrack(std::string path, AnimProperty property, std::vector<Keyframe> keys);
  // Adds a track stepping through `sprites` by key value (an index).
  AnimationClip& AddSpriteTrack(std::string path,
                                std::vector<std::shared_ptr<const engine::Sprite>> sprites,
                                std::vector<Keyframe> keys);
  // Adds a track that hands its value to `setter`.
  AnimationClip& AddCustomTrack(std::function<void(float)> setter, std::vector<Keyframe> keys);
  // Adds an event at `time` seconds (0..length).
  AnimationClip& AddEvent(float time, std::string name, std::function<void()> fn = {});

  const std::string& Name() const { return name_; }
  float Length() const { return length_; }
  bool Loop() const { return loop_; }
  const std::vector<AnimationTrack>& Tracks() const { return tracks_; }
  const std::vector<Mark>& Events() const { return events_; }

  // Sets every track's value at `time` on the objects under `root`.
  void Apply(SceneObject& root, float time) const;
  // Sets one track's value at `time` on `target`.
  static void ApplyTrack(const AnimationTrack& track, SceneObject* target, float time);

 private:
  std::string name_;
  float length_;
  bool loop_;
  std::vector<AnimationTrack> tracks_;
  std::vector<Mark> events_;
};

}  // namespace engine
