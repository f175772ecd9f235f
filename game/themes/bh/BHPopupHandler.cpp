/*
 * Finds a popup by type and forwards the call to it. The first matching entry wins; a type without
 * an entry, or with a null popup, makes the call do nothing.
 */
#include "game/themes/bh/BHPopupHandler.h"

namespace Game::BH {

BHPopupBase* BHPopupHandler::Find(BHPopupType type) const {
  for (const BHPopupData& d : bHPopupDatas) {
    if (d.bHPopupType == type) return d.popup;
  }
  return nullptr;
}

void BHPopupHandler::ShowPopup(BHPopupType type, const std::vector<std::string>& texts,
                               const std::vector<std::function<void()>>& actions) {
  if (BHPopupBase* popup = Find(type)) popup->ShowPopup(texts, actions);
}

void BHPopupHandler::HidePopup(BHPopupType type) {
  if (BHPopupBase* popup = Find(type)) popup->HidePopup();
}

}  // namespace Game::BH
