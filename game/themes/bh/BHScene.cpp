#include "game/themes/bh/BHScene.h"

#include "game/scenes/SceneKit.h"

namespace Game::BH {

// Placeholder until the theme's slot lands: a plain canvas naming the theme.
void BHScene::Build() {
  engine::SceneObject* canvas = Scenes::SceneKit::MakeCanvas("Canvas");
  Scenes::SceneKit::MakeText(canvas, "Title", {960, 540}, {1200, 120}, "BrewHaul", 72);
}

void BHScene::BuildLoadingView(engine::SceneObject*) {}

}  // namespace Game::BH
