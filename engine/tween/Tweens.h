#pragma once
// The tween system: owns every running tween and steps them once per frame. It registers itself
// as the engine system "tweens" (order kSystemOrder); Engine::Reset() kills every tween
// silently (no callbacks). Everything here runs on the main thread.
#include <memory>

namespace engine {

class Tween;

class Tweens {
 public:
  // Order of the "tweens" system among the engine systems (phase 6 of a frame).
  static constexpr int kSystemOrder = 100;

  // Kills the running tweens tagged with `target` (SetTarget; transform tweens are tagged with
  // their object); with `complete`, each first jumps to its end. Returns how many.
  static int Kill(const void* target, bool complete = false);
  // Kills every running tween; with `complete`, each first jumps to its end. Tweens created by
  // their callbacks meanwhile live on. Returns how many were killed.
  static int KillAll(bool complete = false);
  // Whether a running tween is tagged with `target`.
  static bool IsTweening(const void* target);
  // Number of running tweens (a sequence counts once, with all it holds).
  static int ActiveCount();

  // Steps every tween by `deltaTime` game seconds (real-time ones by `unscaledDeltaTime`). The
  // engine calls it once per frame with the frame's times; benchmarks may call it directly.
  static void Step(float deltaTime, float unscaledDeltaTime);
  // Kills every tween without calling back (Engine::Reset does this).
  static void Clear();

 private:
  friend class Tween;
  friend class Sequence;

  // Holds off clean-up while tweens are stepped or call back.
  struct Busy {
    Busy();
    ~Busy();
  };
  static void Add(std::shared_ptr<Tween> tween);
  static void MarkDirty();
  static void Compact();
};

}  // namespace engine
