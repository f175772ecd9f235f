#pragma once
#include <functional>

namespace BriskTools::Tween {

// Something that plays in and can be stopped, telling when it finished.
class ITransition {
 public:
  virtual ~ITransition() = default;
  // Starts from the first group.
  virtual void Activate() = 0;
  // Stops every tween.
  virtual void Deactivate() = 0;
  // Sets what runs when the transition finishes (with the finished group's last order).
  virtual void OnTransitionFinished(std::function<void(int)> callback) = 0;
};

}  // namespace BriskTools::Tween
