/*
 * Plays a single sequence and calls Finish from its completion callback.
 */
#include "game/themes/gk/GKFreeSpin2Increament.h"

namespace Game::GK {

void GKFreeSpin2Increament::Show() {
  PlaySequence(spinePopUpDatas, [this] { Finish(); });
}

}  // namespace Game::GK
