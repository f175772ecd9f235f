#pragma once

// The scene lumora-mini shows until the game's own scenes exist: sprites, rich text, buttons,
// a toggle, a scroll list, animations, particles and sounds on one screen.
class TestScene {
 public:
  static constexpr const char* kName = "Test";
  // Builds the scene's objects (the scene builder).
  static void Build();
};
