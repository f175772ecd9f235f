#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Game::UI {

// The lobby's live figures: the balance, the level and the experience bar, read from the player
// record and the experience manager and redrawn when they change; starts the lobby music.
class LobbyView : public engine::Component {
 public:
  engine::Ptr<engine::Text> balanceText;
  engine::Ptr<engine::Text> levelText;
  engine::Ptr<engine::Image> xpFill;
  engine::Ptr<engine::Text> xpText;

  // Shows a "coming soon" toast for an entry whose screen is not in the game yet.
  static void ComingSoon(const std::string& what);
  // The click sound of the lobby's buttons.
  static void Click();

 protected:
  void OnEnable() override;
  void OnUpdate() override;

 private:
  void Refresh(bool force);
  int64_t shownBalance_ = -1;
  int32_t shownLevel_ = -1;
  float shownProgress_ = -1;
};

}  // namespace Game::UI
