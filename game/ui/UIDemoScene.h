#pragma once

namespace Game::UI {

// A showcase of the view framework on the lobby's backdrop: the top bar, the feature panel,
// the message boxes and the popup family, with buttons that open each of them.
class UIDemoScene {
 public:
  static constexpr const char* kName = "UIDemo";
  // Builds the scene's objects.
  static void Build();
};

}  // namespace Game::UI
