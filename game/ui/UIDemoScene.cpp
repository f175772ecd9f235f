/*
 * Sets up a showcase scene from code in one pass. It creates the view handler, the canvas with its
 * backdrop and tiles, the top bar and the feature panel, then one instance of each popup. A table
 * pairs each demo button with a function that opens its popup, and a final loop turns the table
 * into a row of buttons. The popup callbacks just hide the popup or do nothing, so no demo button
 * logs out, links an account or spends coins.
 */
#include "game/ui/UIDemoScene.h"

#include <chrono>

#include "engine/core/SceneObject.h"
#include "engine/ui/Assets.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/Alert.h"
#include "game/ui/CommonPopup.h"
#include "game/ui/MiscPanelView.h"
#include "game/ui/PopupHandler.h"
#include "game/ui/TopView.h"
#include "game/ui/UIBuilder.h"
#include "game/ui/ViewHandler.h"
#include "game/ui/popup/ConfirmationPopupView.h"
#include "game/ui/popup/OneButtonPopup.h"
#include "game/ui/popup/ThreeButtonPopupView.h"
#include "game/ui/popup/TwoButtonPopupView.h"

using namespace engine;

namespace Game::UI {

void UIDemoScene::Build() {
  // Created before the views, because a view such as PopupView looks for the handler when it is
  // created and skips registration if there is none.
  SceneObject::Create("Managers")->AddComponent<ViewHandler>();
  SceneObject* canvas = SceneObject::Create("Canvas");
  canvas->AddComponent<Canvas>();
  SceneObject* bg = RectTransform::CreateObject("Backdrop", canvas, {960, 540}, {1920, 1080});
  // The backdrop covers the full canvas, so it must not catch taps.
  bg->AddComponent<Image>(Assets::LoadSprite("lobby/bg"))->SetRaycastTarget(false);

  const char* slots[] = {"lobby/slot_fp", "lobby/slot_bh", "lobby/slot_gk"};
  // The bound must match the number of entries in slots.
  for (int i = 0; i < 3; ++i) {
    // Tiles are centred at x = 640, 1110 and 1580; at 420 wide, that leaves a gap of 50 between
    // them.
    SceneObject* tile = RectTransform::CreateObject("Slot" + std::to_string(i), canvas,
                                                    {640.f + 470.f * i, 560}, {420, 560});
    tile->AddComponent<Image>(Assets::LoadSprite(slots[i]))->SetPreserveAspect(true);
  }
  TopView::Build(canvas);
  MiscPanelView* misc = MiscPanelView::Build(canvas);
  // Sets the wheel's unlock time 3909 seconds ahead, which is 1 h 5 min 9 s.
  misc->OnSpinTheWheelLocked(std::chrono::system_clock::now() + std::chrono::seconds(3909));

  // A row of buttons that open each box.
  SceneObject* bar = UIBuilder::Panel(canvas, "DemoBar", {1100, 990}, {1500, 130}, "ui/panel_dark");
  // Each popup is built once here and reused by every click on its button.
  Popup::OneButtonPopup* one = Popup::OneButtonPopup::Build(canvas);
  Popup::TwoButtonPopupView* two = Popup::TwoButtonPopupView::Build(canvas);
  Popup::ThreeButtonPopupView* three = Popup::ThreeButtonPopupView::Build(canvas);
  Popup::ConfirmationPopupView* confirm = Popup::ConfirmationPopupView::Build(canvas);
  PopupHandler* banner = PopupHandler::Build(canvas, "FreeSpinBanner", "FREE SPINS");
  CommonPopup* common = CommonPopup::Build(canvas);
  Alert::Build(canvas);

  // The button functions keep these pointers instead of raw ones, so each can test that its popup
  // is still there before showing it.
  Ptr<Popup::OneButtonPopup> onePtr = one;
  Ptr<Popup::TwoButtonPopupView> twoPtr = two;
  Ptr<Popup::ThreeButtonPopupView> threePtr = three;
  Ptr<Popup::ConfirmationPopupView> confirmPtr = confirm;
  Ptr<PopupHandler> bannerPtr = banner;
  Ptr<CommonPopup> commonPtr = common;
  // One row per demo button: object name, visible label, face sprite and the action to run on a
  // click.
  struct Entry {
    const char* name;
    const char* label;
    const char* sprite;
    std::function<void()> open;
  };
  const Entry entries[] = {
      {"OpenOne", "NOTICE", "ui/button_blue",
       [onePtr] {
         if (onePtr)
           onePtr->Show({"Reward Claimed", "<color=#ffd54a><b>25,000</b></color> Gold Coins"},
                        [onePtr] { onePtr->Hide(); });
       }},
      {"OpenTwo", "LOGOUT", "ui/button_purple",
       [twoPtr] {
         // Both answers just hide the box.
         if (twoPtr)
           twoPtr->Show(
               {"Are you sure you want to logout?", "Your guest data will be deleted."},
               [twoPtr] { twoPtr->Hide(); }, [twoPtr] { twoPtr->Hide(); });
       }},
      {"OpenThree", "LINK", "ui/button_orange",
       [threePtr] {
         if (threePtr)
           threePtr->Show(
               {"Keep your progress safe", "Link an account to play anywhere."},
               {"GOOGLE", "FACEBOOK", "LATER"}, [threePtr] { threePtr->Hide(); },
               [threePtr] { threePtr->Hide(); }, [threePtr] { threePtr->Hide(); });
       }},
      {"OpenConfirm", "CONFIRM", "ui/button_red",
       [confirmPtr] {
         // Both choices just close the box; the amount is sample text.
         if (confirmPtr)
           confirmPtr->Show(
               "Spend <color=#ffd54a><b>5,000</b></color> GC on this spin?",
               [confirmPtr] { confirmPtr->Hide(); }, [confirmPtr] { confirmPtr->Hide(); });
       }},
      {"OpenBanner", "BANNER", "ui/button_gold",
       [bannerPtr] {
         if (!bannerPtr) return;
         // The text is set before the banner is shown, replacing the one given to Build.
         bannerPtr->SetText("<b>10</b> FREE SPINS  x3");
         bannerPtr->Show({}, 3);
       }},
      {"OpenCommon", "MESSAGE", "ui/button_green", [commonPtr] {
         // The values are matched by position, so their order must follow the parameter's fields.
         // The second label is left empty, and the first action does nothing.
         if (commonPtr)
           commonPtr->ShowPopup({0,
                                 "LEVEL UP!",
                                 "You reached <color=#ffd54a><b>Level 12</b></color>\n"
                                 "Collect <b>50,000</b> GC",
                                 "COLLECT",
                                 "",
                                 [] {},
                                 {},
                                 {}});
       }}};
  // Six buttons 248 apart run from -620 to 620, which centres the row in the bar. Each is 220
  // wide, so the gaps are 28 and the outer edges at ±730 stay inside the bar's ±750.
  float x = -620;
  for (const Entry& e : entries) {
    Button* b = UIBuilder::MakeButton(bar, e.name, {x, 0}, {220, 96}, e.label, e.sprite, 34);
    b->OnClick().AddListener(e.open);
    x += 248;
  }
}

}  // namespace Game::UI
