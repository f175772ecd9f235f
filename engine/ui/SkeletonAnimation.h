#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/AnimationClip.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UIEvent.h"

namespace engine {

// Stands in for a skeletal-animation runtime (banners, popups, backgrounds): named animations
// with durations, played on numbered tracks once or looping, queued one after another; skins
// that swap the pictures of named slots; and the setup pose every animated part returns to.
// The animations are clips (AnimationClip) on this object's children (the "bones" and "slots").
//
//   skel->AddAnimation(intro).AddAnimation(loop);
//   skel->SetAnimation(0, "intro", false);
//   skel->QueueAnimation(0, "loop", true);
class SkeletonAnimation : public Component {
 public:
  // Adds an animation (the clip's name is the animation's).
  SkeletonAnimation& AddAnimation(std::shared_ptr<const AnimationClip> clip);
  // Adds a skin: slot path → picture for that slot while the skin is on.
  SkeletonAnimation& AddSkin(std::string name,
                             std::map<std::string, std::shared_ptr<const Sprite>> attachments);
  bool HasAnimation(std::string_view name) const;
  // The animation's length in seconds (0 for unknown names).
  float Duration(std::string_view name) const;

  // Plays `name` on `track` now, replacing what it played and its queue; false for unknown names.
  bool SetAnimation(int track, std::string_view name, bool loop);
  // Plays `name` on `track` after what is playing and queued there, `delay` seconds after the
  // previous one completes; plays at once on an empty track.
  bool QueueAnimation(int track, std::string_view name, bool loop, float delay = 0);
  // Stops a track (the pose stays where it is).
  void ClearTrack(int track);
  void ClearTracks();
  // The animation playing on `track` (empty when none).
  std::string CurrentAnimation(int track) const;
  // Seconds into the animation playing on `track`.
  float TrackTime(int track) const;
  // Speed multiplier of every track.
  void SetTimeScale(float scale) { time_scale_ = scale; }

  // Shows `name`'s attachments; an empty name or unknown skin goes back to the setup pictures.
  void SetSkin(std::string_view name);
  const std::string& Skin() const { return skin_; }
  // Puts every part an animation or skin touched back as it was when first touched.
  void SetToSetupPose();

  // Raised with the animation's name when it starts, at every completed lap, when it ends
  // (replaced, cleared or finished), and for each clip event passed (the event's name).
  UIEvent<const std::string&>& OnAnimationStart() { return on_start_; }
  UIEvent<const std::string&>& OnAnimationComplete() { return on_complete_; }
  UIEvent<const std::string&>& OnAnimationEnd() { return on_end_; }
  UIEvent<const std::string&>& OnAnimationEvent() { return on_event_; }

  // Advances every track by `seconds` (what a frame does).
  void Advance(float seconds);

 protected:
  void OnUpdate() override;

 private:
  struct Entry {
    std::shared_ptr<const AnimationClip> clip;
    bool loop = false;
    float delay = 0;
    float time = 0;
  };
  struct Track {
    bool playing = false;
    Entry current;
    std::vector<Entry> queue;
  };
  struct SetupPart {
    Ptr<SceneObject> object;
    Transform transform;
    float alpha = 1;
    std::shared_ptr<const Sprite> sprite;
    bool active = true;
  };
  const AnimationClip* FindClip(std::string_view name) const;
  Track& TrackAt(int track);
  void Remember(SceneObject* part);
  void Begin(Track& t, Entry e);
  void ApplySkin();

  std::vector<std::shared_ptr<const AnimationClip>> clips_;
  std::map<std::string, std::map<std::string, std::shared_ptr<const Sprite>>, std::less<>> skins_;
  std::vector<Track> tracks_;
  std::vector<SetupPart> setup_;
  std::string skin_;
  float time_scale_ = 1;
  UIEvent<const std::string&> on_start_, on_complete_, on_end_, on_event_;
};

}  // namespace engine
