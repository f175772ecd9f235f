#pragma once
// A timeline of tweens, intervals and callbacks that plays as one tween (Tween::Sequence()).
//
//   auto s = Tween::Sequence();
//   s->Append(Tween::LocalMove(coin, top, 0.3f))          // 0.0 .. 0.3
//    ->Join(Tween::Scale(coin, 1.5f, 0.3f))                // 0.0 .. 0.3, with the move
//    ->AppendInterval(0.2f)                                 // 0.3 .. 0.5
//    ->AppendCallback([&] { PlayChime(); })                 // at 0.5
//    ->Append(Tween::LocalMove(coin, bottom, 0.3f));        // 0.5 .. 0.8
//
// Build it before it starts (its first step); additions after that are refused with an error
// line. A tween added to a sequence must be new (not started, not in another sequence); its
// delay and loops are part of the time it takes there, and endless loops count as one. Items
// play in order of their start time (ties in the order added); tween callbacks inside run as
// the sequence passes them. Callbacks placed on the timeline fire each time the play head
// crosses them: forwards, and backwards in the back half of a Yoyo loop. A Restart loop puts the
// nested tweens back at their start without calling back. A nested tween whose linked object
// died is skipped; the sequence plays on. Sequences ease Linear unless told otherwise.
#include <memory>
#include <vector>

#include "engine/tween/Tween.h"

namespace engine {

class Sequence final : public Tween {
 public:
  // Only Tween::Sequence() can make the key: sequences are created there.
  struct Key {
   private:
    Key() = default;
    friend class Tween;
  };
  explicit Sequence(Key);
  ~Sequence() override;

  // Adds `tween` at the end of the sequence.
  std::shared_ptr<Sequence> Append(Handle tween);
  // Adds `tween` at the start time of the item added last (not counting joins).
  std::shared_ptr<Sequence> Join(Handle tween);
  // Adds `tween` at `seconds` from the start of the sequence.
  std::shared_ptr<Sequence> Insert(float seconds, Handle tween);
  // Adds `seconds` of waiting at the end.
  std::shared_ptr<Sequence> AppendInterval(float seconds);
  // Adds `seconds` of waiting at the start, moving everything added so far later.
  std::shared_ptr<Sequence> PrependInterval(float seconds);
  // Adds `fn`, called when the play head reaches the current end.
  std::shared_ptr<Sequence> AppendCallback(Callback fn);
  // Adds `fn`, called when the play head reaches `seconds`.
  std::shared_ptr<Sequence> InsertCallback(float seconds, Callback fn);

  // The common settings of Tween, returning the sequence so that building can go on.
  std::shared_ptr<Sequence> SetEase(Ease ease) { return Cast(Tween::SetEase(ease)); }
  std::shared_ptr<Sequence> SetEase(std::function<float(float)> c) {
    return Cast(Tween::SetEase(std::move(c)));
  }
  std::shared_ptr<Sequence> SetDelay(float s) { return Cast(Tween::SetDelay(s)); }
  std::shared_ptr<Sequence> SetLoops(int n, LoopType t = LoopType::Restart) {
    return Cast(Tween::SetLoops(n, t));
  }
  std::shared_ptr<Sequence> SetTarget(const void* t) { return Cast(Tween::SetTarget(t)); }
  std::shared_ptr<Sequence> SetLink(const Object* o) { return Cast(Tween::SetLink(o)); }
  std::shared_ptr<Sequence> SetRealTime(bool r = true) { return Cast(Tween::SetRealTime(r)); }
  std::shared_ptr<Sequence> OnStart(Callback f) { return Cast(Tween::OnStart(std::move(f))); }
  std::shared_ptr<Sequence> OnUpdate(Callback f) { return Cast(Tween::OnUpdate(std::move(f))); }
  std::shared_ptr<Sequence> OnStepComplete(Callback f) {
    return Cast(Tween::OnStepComplete(std::move(f)));
  }
  std::shared_ptr<Sequence> OnComplete(Callback f) {
    return Cast(Tween::OnComplete(std::move(f)));
  }
  std::shared_ptr<Sequence> OnKill(Callback f) { return Cast(Tween::OnKill(std::move(f))); }

 protected:
  void Begin() override;
  void Render(double eased, bool callbacks) override;
  void Rewind() override;
  void Release() override;

 private:
  struct Item {
    double at;
    Handle tween;       // null for a callback
    Callback callback;  // used when tween is null
  };
  static std::shared_ptr<Sequence> Cast(const Handle& h) {
    return std::static_pointer_cast<Sequence>(h);
  }
  std::shared_ptr<Sequence> Self() { return Cast(shared_from_this()); }
  bool CanBuild(const char* what) const;
  bool CanAdd(const Tween* tween, const char* what) const;
  std::shared_ptr<Sequence> Add(double at, Handle tween, bool join);
  // Plays one item up to time `t` coming from `prev`; false when the sequence died meanwhile.
  bool Visit(Item& item, double prev, double t, bool forward, bool callbacks);
  void DetachChildren();

  std::vector<Item> items_;
  double last_at_ = 0;  // start time of the item added last (Join goes there)
  double time_ = -1;    // play head within a loop; -1 before the loop's first step
};

}  // namespace engine
