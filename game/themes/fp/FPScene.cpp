#include "game/themes/fp/FPScene.h"

#include "game/scenes/SceneKit.h"

namespace Game::FP {

// Placeholder until the theme's slot lands: a plain canvas naming the theme.
void FPScene::Build() {
  engine::SceneObject* canvas = Scenes::SceneKit::MakeCanvas("Canvas");
  Scenes::SceneKit::MakeText(canvas, "Title", {960, 540}, {1200, 120}, "FiestaParade", 72);
}

void FPScene::BuildLoadingView(engine::SceneObject*) {}

}  // namespace Game::FP
