#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/UIEvent.h"
#include "game/brisk/tween/ITransition.h"
#include "game/brisk/tween/UITweener.h"

namespace BriskTools::Tween {

// Plays the tweens under an object in numbered groups. Entries of one order play together; an
// entry marked isNext starts the next order when it finishes. Consecutive orders (0, 1, 2, ...)
// form one transition; a gap of two or more ends it, and the callback gets the last order.
class ScreenTransition : public engine::Component, public ITransition {
 public:
  struct TweenInfo {
    std::string guid;
    engine::Ptr<UITweener> tween;
    int order = 0;
    bool isNext = false;
    bool disabledAtStart = false;
    engine::UIEvent<> onFinished;
  };

  std::vector<TweenInfo> tweensOnActivate;
  int currentOrder = 0;
  int lastOrder = 0;
  std::function<void(int)> callback;

  void Activate() override;
  void Deactivate() override;
  void OnTransitionFinished(std::function<void(int)> finished) override {
    callback = std::move(finished);
  }
  int CurrentOrder() const { return currentOrder; }
  // Starts the group of `order`.
  void SetCurrentOrder(int order);
  // Starts the group after the current order.
  void IncrementOrder();
  // Puts the group of `order` back at its start, hidden where asked.
  void InitGroup(int order);
  // One entry (order 0) per tween component under the object, inactive ones included.
  void FindAllTweens();
  // The last order of the transition that starts at `order`; order - 1 when no entry has it.
  int LastOrderOf(int order) const;

 private:
  void Execute();
  void OnTweenFinished(const std::string& guid);
};

}  // namespace BriskTools::Tween
