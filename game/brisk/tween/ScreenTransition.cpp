/*
 * Plays a list of tweens order by order. Activate rewinds and sorts the entries, Execute starts
 * those of the current order, and an isNext entry that finishes calls Execute again until
 * lastOrder is passed and the callback runs. While a group plays, currentOrder is already one past
 * it. Activate has to come first, since it hands out the guids and does the sorting that
 * LastOrderOf relies on.
 */
#include "game/brisk/tween/ScreenTransition.h"

#include <algorithm>

#include "engine/core/SceneObject.h"

namespace BriskTools::Tween {

namespace {
std::string NewGuid() {
  static uint64_t next = 0;
  return "tween-" + std::to_string(++next);
}
}  // namespace

void ScreenTransition::FindAllTweens() {
  auto found = Owner()->GetComponentsInChildren<UITweener>(true);
  // With no tweens found, the list already set up stays as it is.
  if (found.empty()) return;
  tweensOnActivate.clear();
  for (UITweener* t : found) {
    TweenInfo info;
    info.tween = t;
    tweensOnActivate.push_back(std::move(info));
  }
}

void ScreenTransition::Activate() {
  for (TweenInfo& info : tweensOnActivate) {
    if (!info.tween) continue;
    info.tween->SetEnabled(false);
    info.tween->SetCurrentValueToStart();
    // A fresh guid makes finish callbacks left over from an earlier run match no entry, so they
    // are ignored.
    info.guid = NewGuid();
    if (info.disabledAtStart) info.tween->Owner()->SetActive(false);
  }
  std::stable_sort(tweensOnActivate.begin(), tweensOnActivate.end(),
                   [](const TweenInfo& a, const TweenInfo& b) { return a.order < b.order; });
  currentOrder = 0;
  lastOrder = LastOrderOf(0);
  Execute();
}

// Needs entries sorted by order: with 0, 1, 1, 2, 4 a start at 0 gives 2, because the step from 2
// to 4 breaks the chain.
int ScreenTransition::LastOrderOf(int order) const {
  bool any = false;
  int previous = 0;
  for (const TweenInfo& info : tweensOnActivate) {
    if (info.order < order) continue;
    if (info.order != order && !(any && info.order - previous < 2)) break;
    previous = info.order;
    any = true;
  }
  // A group with no entry of its own order ends the transition before it.
  return any ? previous : order - 1;
}

void ScreenTransition::Execute() {
  if (lastOrder < currentOrder) {
    if (callback) callback(lastOrder);
    return;
  }
  const int playing = currentOrder;
  ++currentOrder;
  for (TweenInfo& info : tweensOnActivate) {
    if (info.order != playing || !info.tween) continue;
    if (info.disabledAtStart) info.tween->Owner()->SetActive(true);
    info.tween->ResetToBeginning();
    info.tween->Play(true);
    info.tween->SetEnabled(true);
    engine::Ptr<ScreenTransition> self = this;
    const std::string guid = info.guid;
    info.tween->SetInRoutine(
        [self, guid] {
          if (self) self->OnTweenFinished(guid);
        },
        true);
  }
}

void ScreenTransition::OnTweenFinished(const std::string& guid) {
  auto it = std::find_if(tweensOnActivate.begin(), tweensOnActivate.end(),
                         [&](const TweenInfo& info) { return info.guid == guid; });
  if (it == tweensOnActivate.end()) return;
  // Read before the handlers run, because they may change the list and invalidate the iterator.
  const bool next = it->isNext;
  it->onFinished.Invoke();
  if (next) Execute();
}

void ScreenTransition::SetCurrentOrder(int order) {
  currentOrder = order;
  lastOrder = LastOrderOf(order);
  Execute();
}

void ScreenTransition::IncrementOrder() {
  // With orders 0, 1, 3, currentOrder is 2 once group 1 has started, so this starts 3, the next
  // transition.
  SetCurrentOrder(currentOrder + 1);
}

void ScreenTransition::InitGroup(int order) {
  for (TweenInfo& info : tweensOnActivate) {
    if (info.order != order || !info.tween) continue;
    info.tween->SetEnabled(false);
    info.tween->SetCurrentValueToStart();
    if (info.disabledAtStart) info.tween->Owner()->SetActive(false);
  }
  lastOrder = LastOrderOf(order);
}

void ScreenTransition::Deactivate() {
  for (TweenInfo& info : tweensOnActivate)
    if (info.tween) info.tween->SetEnabled(false);
}

}  // namespace BriskTools::Tween
