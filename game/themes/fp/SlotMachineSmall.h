#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Button;
class Image;
class SceneObject;
class Text;
}  // namespace engine

namespace Game::FP {

// The mystery mini-slot of the selection popup: one reel of cells that spins for 3 s and stops
// on a uniformly drawn mystery option, whose index (after the fixed options) becomes the
// selection popup's choice. Each face names its option (`optionLabels`, e.g. "x5"), and the cell
// the draw lands on keeps `outcomeGlow` lit until the popup closes, so the player reads the value
// won before the run starts.
class SlotMachineSmall : public engine::Component {
 public:
  std::vector<engine::Image*> reelIcons;    // the reel's cells, top first
  std::vector<std::string> reelSetupIcons;  // one sprite per mystery option, in mystery order
  float margineY = 120;                     // cell pitch
  float spinSpeed = 2400;                   // units a second
  std::vector<float> defaultPosY;           // rest heights, recorded at start
  engine::SceneObject* highlighter = nullptr;
  engine::Button* startButton = nullptr;
  int tempIndex = 0;
  std::vector<engine::Text*> reelLabels;       // one per cell, over its face
  std::vector<std::string> optionLabels;       // one per mystery option, in mystery order
  engine::SceneObject* outcomeGlow = nullptr;  // on the cell the outcome lands on
  // Developer cheat: the next stop lands on this mystery outcome instead of a draw (-1: drawn).
  int cheatOutcome = -1;

  // The start button's action (the scene binds it).
  void StartRolling();
  bool Spinning() const { return spinning_; }
  // The mystery outcome p of the last stop (-1 before any).
  int LastOutcome() const { return lastOutcome_; }

 protected:
  void OnStart() override;
  void OnEnable() override;
  void OnUpdate() override;
  void OnDisable() override;

 private:
  void StartSpin();
  void StopSpin();
  void StopSpinOnExit();
  void RecordRestHeights();
  void SetCellY(size_t k, float y);
  float CellY(size_t k) const;
  // Cell k shows option `pick`'s face and label.
  void ShowFace(size_t k, int pick);

  bool spinning_ = false;
  bool started_ = false;
  int lastOutcome_ = -1;
  std::vector<float> travelled_;  // per cell: distance of its first slide done
};

}  // namespace Game::FP
