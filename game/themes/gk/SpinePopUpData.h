#pragma once
#include <string>
#include <vector>

namespace Game::GK {

// One step of a popup's show: an animation name and how long it runs (0: the step's own length).
struct SpinePopUpDataItem {
  std::string animationsToPlay;
  float duration = 0;
  bool loop = false;
};

// A popup's show, step by step.
struct SpinePopUpData {
  std::vector<SpinePopUpDataItem> items;
};

}  // namespace Game::GK
