/*
 * Builds animation clips from keyed tracks and timed events, and writes their values onto scene
 * objects. The Add functions keep keys and events sorted by time, which Sample relies on for its
 * search. Apply walks the tracks in the order they were added, finds each one's object and passes
 * it to ApplyTrack, which samples the track and sets the matching property. Events are only stored
 * here; Apply does not raise them.
 */
#include "engine/ui/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteRenderer.h"

namespace engine {

float AnimationTrack::Sample(float time) const {
  if (keys.empty()) return 0;
  if (time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  // Finds the first key strictly later than `time`. The two returns above guarantee that it exists
  // and has a key before it, so both dereferences are valid. With keys at 0, 1, 1 and 2, time 1
  // picks the second key at 1 as `a`.
  auto next = std::upper_bound(keys.begin(), keys.end(), time,
                               [](float t, const Keyframe& k) { return t < k.time; });
  const Keyframe& a = *(next - 1);
  const Keyframe& b = *next;
  // An on/off state or a sprite index has no useful in-between, so the earlier key's value holds
  // until the next key is reached.
  if (property == AnimProperty::Active || property == AnimProperty::Sprite) return a.value;
  const float span = b.time - a.time;
  const float t = span > 0 ? (time - a.time) / span : 1;
  // The ease comes from the key being left. Linear keys of 1 at 0 s and 1.2 at 0.5 s give t = 0.5
  // and a value of 1.1 at 0.25 s.
  return a.value + (b.value - a.value) * ApplyEase(a.ease, t);
}

namespace {
std::vector<Keyframe> Sorted(std::vector<Keyframe> keys) {
  // Stable, so keys with equal times keep the order given and two of them can form an instant
  // jump.
  std::stable_sort(keys.begin(), keys.end(),
                   [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
  return keys;
}
}  // namespace

AnimationClip& AnimationClip::AddTrack(std::string path, AnimProperty property,
                                       std::vector<Keyframe> keys) {
  AnimationTrack t;
  t.path = std::move(path);
  t.property = property;
  t.keys = Sorted(std::move(keys));
  tracks_.push_back(std::move(t));
  return *this;
}

AnimationClip& AnimationClip::AddSpriteTrack(
    std::string path, std::vector<std::shared_ptr<const engine::Sprite>> sprites,
    std::vector<Keyframe> keys) {
  AddTrack(std::move(path), AnimProperty::Sprite, std::move(keys));
  // AddTrack has just appended the track, so back() is the one to complete.
  tracks_.back().sprites = std::move(sprites);
  return *this;
}

AnimationClip& AnimationClip::AddCustomTrack(std::function<void(float)> setter,
                                             std::vector<Keyframe> keys) {
  AddTrack("", AnimProperty::Custom, std::move(keys));
  tracks_.back().setter = std::move(setter);
  return *this;
}

AnimationClip& AnimationClip::AddEvent(float time, std::string name, std::function<void()> fn) {
  // The constructor keeps length_ at 0 or more, so the clamp range is valid; in a 1 s clip, an
  // event at 1.5 lands on 1.
  events_.push_back({std::clamp(time, 0.f, length_), std::move(name), std::move(fn)});
  std::stable_sort(events_.begin(), events_.end(),
                   [](const Mark& a, const Mark& b) { return a.time < b.time; });
  return *this;
}

void AnimationClip::ApplyTrack(const AnimationTrack& track, SceneObject* o, float time) {
  const float v = track.Sample(time);
  // Handled before the null check because a custom track needs no object, only its setter.
  if (track.property == AnimProperty::Custom) {
    if (track.setter) track.setter(v);
    return;
  }
  if (!o) return;
  Transform& tr = o->GetTransform();
  switch (track.property) {
    case AnimProperty::PositionX:
      tr.position.x = v;
      break;
    case AnimProperty::PositionY:
      tr.position.y = v;
      break;
    case AnimProperty::ScaleX:
      tr.scale.x = v;
      break;
    case AnimProperty::ScaleY:
      tr.scale.y = v;
      break;
    case AnimProperty::Scale:
      tr.scale = {v, v};
      break;
    case AnimProperty::Rotation:
      tr.rotation = v;
      break;
    case AnimProperty::Alpha:
      if (auto* g = o->GetComponent<Graphic>()) {
        g->SetAlpha(v);
      } else if (auto* cg = o->GetComponent<CanvasGroup>()) {
        cg->SetAlpha(v);
      }
      break;
    case AnimProperty::FillAmount:
      if (auto* img = o->GetComponent<Image>()) img->SetFillAmount(v);
      break;
    case AnimProperty::Active:
      o->SetActive(v >= 0.5f);
      break;
    case AnimProperty::Sprite: {
      if (track.sprites.empty()) break;
      // The small offset keeps an index that float rounding left just short, such as 2.99995, from
      // dropping to 2. Values outside the list use the first or last sprite.
      const int i = std::clamp(static_cast<int>(std::floor(v + 1e-4f)), 0,
                               static_cast<int>(track.sprites.size()) - 1);
      if (auto* img = o->GetComponent<Image>())
        img->SetSprite(track.sprites[i]);
      else if (auto* sr = o->GetComponent<SpriteRenderer>())
        sr->SetSprite(track.sprites[i]);
      break;
    }
    case AnimProperty::Custom:
      break;
  }
}

void AnimationClip::Apply(SceneObject& root, float time) const {
  // Paths are looked up again on every call, so no object pointers are kept between calls. If two
  // tracks set the same property of one object, the later one wins.
  for (const auto& track : tracks_)
    ApplyTrack(track, track.path.empty() ? &root : root.Find(track.path), time);
}

}  // namespace engine
