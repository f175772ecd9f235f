#pragma once
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/frame/Singleton.h"
#include "game/ui/CommonPopupData.h"

namespace Game::UI {

// The general message box: title, body, up to two buttons and an optional automatic close. It
// is not on the view stack, so the back key leaves it alone.
class CommonPopup : public Utility::Singleton<CommonPopup> {
 public:
  engine::Ptr<engine::Text> titleText, bodyText, positiveBtnText, negativeBtnText;
  engine::Ptr<engine::Button> positiveBtn, negativeBtn;
  engine::Ptr<engine::Canvas> canvas;
  // The title's ribbon, hidden when a box has no title.
  engine::Ptr<engine::SceneObject> ribbon;

  // Fills and shows the box. Shown again while open, it replaces the texts and adds handlers.
  void ShowPopup(const CommonPopupData& data);
  // Hides the box; with `isReset` also clears its labels and button handlers.
  void HidePopup(bool isReset);
  // Clears the four labels and every button handler.
  void ResetPopupData();
  // Whether the box shows.
  bool IsShown() const { return canvas && canvas->Enabled(); }

  // Builds a hidden message box under `parent` (a canvas at its top-left).
  static CommonPopup* Build(engine::SceneObject* parent);

 protected:
  void OnCreate() override;
};

}  // namespace Game::UI
