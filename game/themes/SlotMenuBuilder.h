#pragma once

namespace engine {
class SceneObject;
}  // namespace engine

namespace Game::Themes {

// The views every slot scene carries over its own scenery: the top panel's drop-down menu
// (view TopHUDMenu: music, sound, share, exit) and the share view it opens.
class SlotMenuBuilder {
 public:
  // Builds both, hidden, on the slot scene's canvas.
  static void Build(engine::SceneObject* canvas);
  // The canvas of the slot scene just built: the last root object named "Canvas".
  static engine::SceneObject* SlotCanvas();
};

}  // namespace Game::Themes
