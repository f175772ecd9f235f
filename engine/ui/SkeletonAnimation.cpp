/*
 * Plays clips on the owner's child objects over several tracks, with queues, skins and a stored
 * setup pose. Adding clips or skins records the parts they name, before playback changes them.
 * Each frame OnUpdate calls Advance, which moves every playing track's time, raises the events
 * passed, applies the clip's pose and hands over to the queue. Tracks are applied in index order,
 * so a higher track is written after a lower one. Event handlers run in the middle of these steps
 * and may call back into this object.
 */
#include "engine/ui/SkeletonAnimation.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteRenderer.h"

namespace engine {
namespace {
// Image wins over SpriteRenderer here and in SetSpriteOf, so a picture is read from and written to
// the same component.
std::shared_ptr<const Sprite> SpriteOf(SceneObject* o) {
  if (auto* img = o->GetComponent<Image>()) return img->GetSprite();
  if (auto* sr = o->GetComponent<SpriteRenderer>()) return sr->GetSprite();
  return nullptr;
}
void SetSpriteOf(SceneObject* o, std::shared_ptr<const Sprite> s) {
  if (auto* img = o->GetComponent<Image>())
    img->SetSprite(std::move(s));
  else if (auto* sr = o->GetComponent<SpriteRenderer>())
    sr->SetSprite(std::move(s));
}
}  // namespace

SkeletonAnimation& SkeletonAnimation::AddAnimation(std::shared_ptr<const AnimationClip> clip) {
  if (!clip) return *this;
  // Custom tracks are left out of the setup pose; an empty path means the owner itself.
  for (const auto& track : clip->Tracks())
    if (track.property != AnimProperty::Custom)
      Remember(track.path.empty() ? Owner() : Owner()->Find(track.path));
  clips_.push_back(std::move(clip));
  return *this;
}

SkeletonAnimation& SkeletonAnimation::AddSkin(
    std::string name, std::map<std::string, std::shared_ptr<const Sprite>> attachments) {
  // The slots' own pictures must be recorded before ApplySkin replaces them. Adding a skin does
  // not show it; SetSkin does.
  for (const auto& [path, sprite] : attachments) Remember(Owner()->Find(path));
  skins_[std::move(name)] = std::move(attachments);
  return *this;
}

// The first recording wins. A part named again by a later clip or skin keeps its earlier values,
// even if an animation has moved it since.
void SkeletonAnimation::Remember(SceneObject* part) {
  if (!part) return;
  for (const auto& s : setup_)
    if (s.object.Get() == part) return;
  SetupPart p;
  p.object = part;
  p.transform = part->GetTransform();
  if (auto* g = part->GetComponent<Graphic>())
    p.alpha = g->Alpha();
  else if (auto* cg = part->GetComponent<CanvasGroup>())
    p.alpha = cg->Alpha();
  p.sprite = SpriteOf(part);
  p.active = part->ActiveSelf();
  setup_.push_back(std::move(p));
}

// When two clips share a name, the one added first is found, as in SetAnimation and
// QueueAnimation.
const AnimationClip* SkeletonAnimation::FindClip(std::string_view name) const {
  for (const auto& c : clips_)
    if (c->Name() == name) return c.get();
  return nullptr;
}

bool SkeletonAnimation::HasAnimation(std::string_view name) const {
  return FindClip(name);
}

float SkeletonAnimation::Duration(std::string_view name) const {
  const AnimationClip* c = FindClip(name);
  return c ? c->Length() : 0;
}

SkeletonAnimation::Track& SkeletonAnimation::TrackAt(int track) {
  track = std::max(0, track);
  // Growing the vector can move its tracks, so a Track reference held across this call may dangle.
  if (static_cast<int>(tracks_.size()) <= track) tracks_.resize(static_cast<size_t>(track) + 1);
  return tracks_[static_cast<size_t>(track)];
}

void SkeletonAnimation::Begin(Track& t, Entry e) {
  t.current = std::move(e);
  t.current.time = 0;
  t.playing = true;
  // The first frame's pose is in place before the start event, so handlers see the new animation
  // already applied.
  t.current.clip->Apply(*Owner(), 0);
  on_start_.Invoke(t.current.clip->Name());
}

bool SkeletonAnimation::SetAnimation(int track, std::string_view name, bool loop) {
  for (const auto& c : clips_) {
    if (c->Name() != name) continue;
    Track& t = TrackAt(track);
    if (t.playing) {
      t.playing = false;
      on_end_.Invoke(t.current.clip->Name());
    }
    t.queue.clear();
    Begin(TrackAt(track), Entry{c, loop, 0, 0});
    return true;
  }
  return false;
}

bool SkeletonAnimation::QueueAnimation(int track, std::string_view name, bool loop, float delay) {
  for (const auto& c : clips_) {
    if (c->Name() != name) continue;
    Track& t = TrackAt(track);
    // The delay counts from the end of the previous animation; on an idle track with no queue it
    // is ignored and play starts now.
    Entry e{c, loop, std::max(0.f, delay), 0};
    if (!t.playing && t.queue.empty()) {
      Begin(t, std::move(e));
    } else {
      t.queue.push_back(std::move(e));
    }
    return true;
  }
  return false;
}

void SkeletonAnimation::ClearTrack(int track) {
  if (track < 0 || track >= static_cast<int>(tracks_.size())) return;
  Track& t = tracks_[static_cast<size_t>(track)];
  // Emptied before the end event, so a handler that queues an animation finds the track idle and
  // starts it at once.
  t.queue.clear();
  if (t.playing) {
    t.playing = false;
    on_end_.Invoke(t.current.clip->Name());
  }
}

void SkeletonAnimation::ClearTracks() {
  for (int i = 0; i < static_cast<int>(tracks_.size()); ++i) ClearTrack(i);
}

std::string SkeletonAnimation::CurrentAnimation(int track) const {
  if (track < 0 || track >= static_cast<int>(tracks_.size())) return {};
  const Track& t = tracks_[static_cast<size_t>(track)];
  return t.playing ? t.current.clip->Name() : std::string();
}

float SkeletonAnimation::TrackTime(int track) const {
  if (track < 0 || track >= static_cast<int>(tracks_.size())) return 0;
  return tracks_[static_cast<size_t>(track)].current.time;
}

void SkeletonAnimation::SetSkin(std::string_view name) {
  // An unknown name is stored as empty, so Skin() reports only skins that exist.
  skin_ = skins_.count(name) ? std::string(name) : std::string();
  ApplySkin();
}

// Only slots named by some skin are reset; other recorded parts keep whatever picture an animation
// gave them.
void SkeletonAnimation::ApplySkin() {
  // Setup pictures first, so a slot the new skin leaves alone shows its own picture.
  for (const auto& part : setup_)
    if (auto* o = part.object.Get())
      for (const auto& [skinName, attachments] : skins_)
        for (const auto& [path, sprite] : attachments)
          if (Owner()->Find(path) == o) SetSpriteOf(o, part.sprite);
  auto it = skins_.find(skin_);
  if (it == skins_.end()) return;
  for (const auto& [path, sprite] : it->second)
    if (auto* o = Owner()->Find(path)) SetSpriteOf(o, sprite);
}

// Tracks are not stopped, so one still playing poses its parts again on the next Advance. The skin
// goes on last because the loop has just restored the setup pictures.
void SkeletonAnimation::SetToSetupPose() {
  for (const auto& part : setup_) {
    SceneObject* o = part.object.Get();
    if (!o) continue;
    o->GetTransform() = part.transform;
    if (auto* g = o->GetComponent<Graphic>())
      g->SetAlpha(part.alpha);
    else if (auto* cg = o->GetComponent<CanvasGroup>())
      cg->SetAlpha(part.alpha);
    SetSpriteOf(o, part.sprite);
    o->SetActive(part.active);
  }
  ApplySkin();
}

void SkeletonAnimation::OnUpdate() {
  Advance(Time::DeltaTime());
}

void SkeletonAnimation::Advance(float seconds) {
  // The scale also stretches queue delays, since they are measured on track time.
  const float step = seconds * time_scale_;
  for (size_t i = 0; i < tracks_.size(); ++i) {
    Track* t = &tracks_[i];
    if (!t->playing) continue;
    Entry& e = t->current;
    const AnimationClip& clip = *e.clip;
    const float before = e.time;
    e.time += step;
    const float len = clip.Length();
    // Events passed in this step, lap by lap for looping animations.
    const int laps = e.loop && len > 0 ? static_cast<int>(std::floor(e.time / len)) -
                                             static_cast<int>(std::floor(before / len))
                                       : 0;
    // A mark fires when its time lies after the old time and up to the new one. In a 2 second loop
    // going from 1.5 to 2.5, laps is 1, and a mark at 0.25 is tested at 0.25 and 2.25; the second
    // one fires.
    for (const auto& mark : clip.Events()) {
      for (int lap = 0; lap <= laps; ++lap) {
        const float base = e.loop && len > 0 ? (std::floor(before / len) + lap) * len : 0;
        const float at = base + mark.time;
        if (at > before && at <= e.time) {
          if (mark.fn) mark.fn();
          on_event_.Invoke(mark.name);
        }
      }
    }
    t = &tracks_[i];  // handlers may have added tracks
    const std::string name = clip.Name();
    if (e.loop && len > 0) {
      // Loop time keeps growing and is wrapped only for the pose; the lap count above depends on
      // the unwrapped value.
      clip.Apply(*Owner(), std::fmod(e.time, len));
      for (int lap = 0; lap < laps; ++lap) on_complete_.Invoke(name);
      continue;
    }
    clip.Apply(*Owner(), std::min(e.time, len));
    // Past the end, time runs on as the clock for the queue delay. With length 1 and delay 0.5, a
    // step from 0.9 to 1.1 raises complete, the last pose holds, and the next entry starts once
    // time reaches 1.5.
    if (e.time < len) continue;
    // Done: hand over to the queue once its delay has passed since the end.
    if (e.time - step < len) on_complete_.Invoke(name);
    t = &tracks_[i];
    // Tested after the complete event, so an entry without delay queued by its handler can start
    // in this same step.
    if (!t->queue.empty() && t->current.time - len >= t->queue.front().delay) {
      Entry next = t->queue.front();
      t->queue.erase(t->queue.begin());
      on_end_.Invoke(name);
      Begin(tracks_[i], std::move(next));
    } else if (t->queue.empty()) {
      // Cleared before the end event, so CurrentAnimation is already empty for handlers and a
      // QueueAnimation call from one starts at once.
      t->playing = false;
      on_end_.Invoke(name);
    }
  }
}

}  // namespace engine
