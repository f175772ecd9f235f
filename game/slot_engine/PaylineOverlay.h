#pragma once
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Vec2.h"
#include "game/frame/Singleton.h"

namespace engine {
class SceneObject;
}

namespace Game::SlotEngine {

class ReelIconController;

// The winning lines drawn over the reels while their wins show: one polyline per win through
// its cells' centres, from the window's left edge to its right. The slot scene puts one over its
// reel window; the win presentation shows the win (or wins) on show and clears them at the end.
class PaylineOverlay : public Utility::Singleton<PaylineOverlay> {
 public:
  float thickness = 14;
  float windowHalfWidth = 0;  // the line runs out to the window's edges

  // Draws one line per win (each a set of cells; null cells are passed over), replacing what
  // was drawn. A win with fewer than one cell draws nothing.
  void Show(const std::vector<std::vector<ReelIconController*>>& wins);
  void Clear();
  // The number of lines drawn now.
  int LinesShown() const { return shown_; }
  // The points of line i in this overlay's space (for tests and tools).
  const std::vector<engine::Vec2>& PointsOf(int line) const { return points_[line]; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::SceneObject* Segment(size_t index);

  std::vector<engine::Ptr<engine::SceneObject>> segments_;
  std::vector<std::vector<engine::Vec2>> points_;
  int shown_ = 0;
};

}  // namespace Game::SlotEngine
