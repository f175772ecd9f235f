#include "game/themes/gk/GKScene.h"

#include "game/scenes/SceneKit.h"

namespace Game::GK {

// Placeholder until the theme's slot lands: a plain canvas naming the theme.
void GKScene::Build() {
  engine::SceneObject* canvas = Scenes::SceneKit::MakeCanvas("Canvas");
  Scenes::SceneKit::MakeText(canvas, "Title", {960, 540}, {1200, 120}, "GrillKing", 72);
}

void GKScene::BuildLoadingView(engine::SceneObject*) {}

}  // namespace Game::GK
