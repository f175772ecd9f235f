/*
 * Keeps a table of popups by type, so callers can show or hide one without knowing its class.
 */
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "game/frame/Singleton.h"
#include "game/themes/bh/BHPopupBase.h"
#include "game/themes/bh/BHPopupType.h"

namespace Game::BH {

struct BHPopupData {
  BHPopupType bHPopupType{};
  BHPopupBase* popup = nullptr;
};

// The scene's BrewHaul popups by type.
class BHPopupHandler : public Utility::Singleton<BHPopupHandler> {
 public:
  std::vector<BHPopupData> bHPopupDatas;

  // Texts and actions pass through unchanged. Both popups use just the first action, and the
  // congratulation popup also reads the first text as a number.
  void ShowPopup(BHPopupType type, const std::vector<std::string>& texts,
                 const std::vector<std::function<void()>>& actions);
  void HidePopup(BHPopupType type);

 private:
  BHPopupBase* Find(BHPopupType type) const;
};

}  // namespace Game::BH
