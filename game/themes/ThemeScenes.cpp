/*
 * Registers a builder for each slot scene under its scene name, and builds the themes' loading
 * views in the lobby. Each registered builder is an instance of BuildSlot, which runs the theme's
 * own Build and then adds the shared menu and share views to the canvas.
 */
#include "game/themes/ThemeScenes.h"

#include "engine/core/Scenes.h"
#include "game/frame/SceneNamesConstants.h"
#include "game/themes/SlotMenuBuilder.h"
#include "game/themes/bh/BHScene.h"
#include "game/themes/fp/FPScene.h"
#include "game/themes/gk/GKScene.h"

namespace Game::Themes {

namespace {
// A theme's scene with the menu and share views every slot carries.
template <void (*BuildTheme)()>
void BuildSlot() {
  // Has to run first: SlotCanvas looks for the canvas that this call creates.
  BuildTheme();
  SlotMenuBuilder::Build(SlotMenuBuilder::SlotCanvas());
}
}  // namespace

void ThemeScenes::RegisterAll() {
  using GlobalConstants::SceneNamesConstants;
  engine::Scenes::Register(SceneNamesConstants::FIESTA_PARADE, &BuildSlot<&FP::FPScene::Build>);
  engine::Scenes::Register(SceneNamesConstants::BREW_HAUL, &BuildSlot<&BH::BHScene::Build>);
  engine::Scenes::Register(SceneNamesConstants::GRILL_KING, &BuildSlot<&GK::GKScene::Build>);
}

void ThemeScenes::BuildLoadingViews(engine::SceneObject* lobbyCanvas) {
  FP::FPScene::BuildLoadingView(lobbyCanvas);
  BH::BHScene::BuildLoadingView(lobbyCanvas);
  GK::GKScene::BuildLoadingView(lobbyCanvas);
}

}  // namespace Game::Themes
