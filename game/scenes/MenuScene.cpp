/*
 * Puts the lobby together under one canvas that stays inactive until it is complete. Build makes
 * sure the managers exist, then adds the background, the slot cards, the side panel, the top bar
 * with its ads and the popup views, and activates the canvas as its last step. The cards come from
 * a small table in BuildSlots, and a press on a card's play button reaches the SlotView with that
 * card's slot type.
 */
#include "game/scenes/MenuScene.h"

#include <string>

#include "engine/tween/Tween.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "game/backend/views/PolicyVersionAgreementView.h"
#include "game/backend/views/ProfileView.h"
#include "game/backend/views/SettingsView.h"
#include "game/frame/SceneNamesConstants.h"
#include "game/frame/constants/SlotType.h"
#include "game/progression/AchievmentsView.h"
#include "game/progression/SpinTheWheelView.h"
#include "game/progression/rewards/DailyRewardView.h"
#include "game/progression/rewards/ReplenishCoinManager.h"
#include "game/progression/rewards/ReplenishView.h"
#include "game/progression/social/LeaderboardView.h"
#include "game/progression/social/ReferAndEarnView.h"
#include "game/progression/social/ReferralView.h"
#include "game/scenes/GameManagers.h"
#include "game/scenes/LobbyView.h"
#include "game/scenes/LobbyWheelLock.h"
#include "game/scenes/SceneKit.h"
#include "game/services/InHouseAdView.h"
#include "game/slot_engine/SlotView.h"
#include "game/themes/ThemeScenes.h"
#include "game/ui/Alert.h"
#include "game/ui/CommonPopup.h"
#include "game/ui/MiscPanelView.h"
#include "game/ui/TopView.h"

namespace Game::Scenes {

using engine::Color;
using engine::SceneObject;
using GlobalConstants::SceneNamesConstants;
using UI::LobbyView;

namespace {

// Makes one card per table row, 530 design pixels apart, so cards 456 wide leave a gap of 74
// between them. A new slot needs a row here and a matching button field in the SlotView.
void BuildSlots(SceneObject* canvas) {
  struct Slot {
    const char* scene;
    const char* sprite;
    GlobalConstants::SlotType type;
    float x;
  };
  const Slot slots[] = {
      {SceneNamesConstants::FIESTA_PARADE, "lobby/slot_fp", GlobalConstants::SlotType::FiestaParade,
       590},
      {SceneNamesConstants::BREW_HAUL, "lobby/slot_bh", GlobalConstants::SlotType::BrewHaul, 1120},
      {SceneNamesConstants::GRILL_KING, "lobby/slot_gk", GlobalConstants::SlotType::GrillKing,
       1650},
  };
  SceneObject* list = engine::RectTransform::CreateObject("SlotView", canvas, {0, 0}, {1920, 1080});
  auto* slotView = list->AddComponent<SlotEngine::SlotView>();
  slotView->LoadSlotConfigs();
  engine::Ptr<SlotEngine::SlotView> view = slotView;
  for (const Slot& s : slots) {
    SceneKit::MakeImage(list, std::string(s.scene) + "Glow", {s.x, 560}, {640, 820}, "ui/glow_soft",
                        Color::FromHex(0xffb84d, 0.25f));
    // The card's picture spills a little past its frame; the window trims it.
    engine::Button* card = SceneKit::MakeButton(list, s.scene, {s.x, 560}, {456, 608}, "");
    // The card's own face is made fully transparent; the player sees the masked art instead.
    card->Owner()->GetComponent<engine::Image>()->SetColor(Color{0, 0, 0, 0});
    // The window is centred on the art and smaller, so the mask cuts 13 pixels from each side and
    // 6 from the top and the bottom.
    SceneObject* window =
        engine::RectTransform::CreateObject("Window", card->Owner(), {0, 0}, {430, 596});
    window->AddComponent<engine::Mask>();
    SceneKit::MakeImage(window, "Art", {0, 0}, {456, 608}, s.sprite);
    // Placed relative to the card's centre: 368 minus half the button (50) and half the card (304)
    // leaves 14 pixels between the card's lower edge and the button.
    engine::Button* play = SceneKit::MakeButton(card->Owner(), "PlayButton", {0, 368}, {260, 100},
                                                "ui/button_green", "PLAY", 48);
    // The listener outlives both the loop and the local table, so it captures copies of the type
    // and of the checked view pointer, not a reference to the row.
    const GlobalConstants::SlotType type = s.type;
    play->OnClick().AddListener([view, type] {
      LobbyView::Click();
      if (view) view->OnSlotSelected(type);
    });
    // The SlotView is given the whole card, not the play button, for each slot type.
    if (type == GlobalConstants::SlotType::FiestaParade) slotView->fiestaParadeSlotButton = card;
    if (type == GlobalConstants::SlotType::BrewHaul) slotView->brewHaulSlotButton = card;
    if (type == GlobalConstants::SlotType::GrillKing) slotView->grillKingSlotButton = card;
    // A slow breath on the play button draws the eye.
    engine::Tween::Scale(play->Owner(), 1.06f, 0.9f)
        ->SetEase(engine::Ease::InOutSine)
        ->SetLoops(-1, engine::LoopType::Yoyo)
        ->SetLink(play->Owner());
  }
}

}  // namespace

void MenuScene::Build() {
  GameManagers::Ensure();
  SceneObject* canvas = SceneKit::MakeCanvas("Canvas");
  // Kept inactive during the build, so that fields filled after AddComponent, such as the
  // LobbyView's adView, are set before the canvas goes active.
  canvas->SetActive(false);
  SceneKit::MakeImage(canvas, "Background", {960, 540}, {1920, 1080}, "lobby/bg");
  canvas->AddComponent<LobbyView>();
  BuildSlots(canvas);
  UI::MiscPanelView* panel = UI::MiscPanelView::Build(canvas);
  panel->Owner()->AddComponent<LobbyWheelLock>()->panel = panel;
  UI::TopView* top = UI::TopView::Build(canvas);
  // The house-ad carousel sits in the top bar's free stretch between the balance and settings.
  UI::InHouseAdView::BuildCarousel(top->Owner(), {535, 0}, {400, 116});
  // The house-ad banner runs under the slots; its impressions come with each lobby opening.
  UI::InHouseAdView* banner = UI::InHouseAdView::BuildBanner(
      canvas, {1120, 1032}, {1060, 80}, UI::InHouseAdView::AdLocation::LobbyBanner,
      "_BannerAd_LumoraMini_Lobby", "LobbyBanner", UI::InHouseAdView::Art::Strip);
  // GetComponent finds the LobbyView added above, so that AddComponent must stay ahead of this
  // line.
  canvas->GetComponent<LobbyView>()->adView = banner;
  Modules::SpinWheel::SpinTheWheelView::Build(canvas);
  Modules::Achievments::AchievmentsView::Build(canvas);
  UI::SettingsView::Build(canvas);
  UI::ProfileView::Build(canvas);
  UI::PolicyVersionAgreementView::Build(canvas);
  UI::LeaderboardView::Build(canvas);
  UI::ReferAndEarnView::Build(canvas);
  UI::ReferralView::Build(canvas);
  Themes::ThemeScenes::BuildLoadingViews(canvas);
  // The free coins: the replenish popup opens by itself; the daily rewards from their buttons.
  UI::ReplenishView::Build(canvas);
  UI::DailyRewardView::Build(canvas);
  canvas->AddComponent<Managers::ReplenishCoinManager>();
  UI::CommonPopup::Build(canvas);
  UI::Alert::Build(canvas);
  canvas->SetActive(true);
}

}  // namespace Game::Scenes
