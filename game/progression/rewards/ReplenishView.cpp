/*
 * Shows the free-coins popup when ReplenishCoinManager announces a ready reward, and passes the
 * player's claim back as an event. The view pays nothing itself: Claim raises
 * onReplenishRewardClaimed, the manager does the rest, and the popup then closes through the view
 * stack. open_ spans one showing, from OnRewardReady to Unload, and the label countdown is stopped
 * at its end.
 */
#include "game/progression/rewards/ReplenishView.h"

#include <cstdio>

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "game/progression/UserDataManager.h"
#include "game/progression/rewards/ReplenishCoinManager.h"
#include "game/services/InHouseAdView.h"
#include "game/ui/CurrencyFormatter.h"
#include "game/ui/UIBuilder.h"
#include "game/ui/ViewHandler.h"

namespace Game::UI {

using GlobalConstants::UIViewType;

void ReplenishView::OnCreate() {
  UIViewBase::OnCreate();
  if (auto* views = ViewHandler::Instance()) views->RegisterView(this, UIViewType::Replenish);
}

void ReplenishView::OnDestroy() {
  if (auto* views = ViewHandler::Instance()) views->UnRegisterView(this, UIViewType::Replenish);
}

void ReplenishView::OnEnable() {
  Managers::ReplenishCoinManager::OnRewardGotReady.Add(this, &ReplenishView::OnRewardReady);
  engine::Ptr<ReplenishView> self(this);
  if (claimButton)
    claimId_ = claimButton->OnClick().AddListener([self] {
      if (self) self->Claim();
    });
  if (closeButton)
    closeId_ = closeButton->OnClick().AddListener([self] {
      if (self) self->CloseView();
    });
}

void ReplenishView::OnDisable() {
  Managers::ReplenishCoinManager::OnRewardGotReady.Remove(this, &ReplenishView::OnRewardReady);
  if (claimButton) claimButton->OnClick().RemoveListener(claimId_);
  if (closeButton) closeButton->OnClick().RemoveListener(closeId_);
}

// Fills the texts and brings back the claim part, which the previous claim has hidden, before the
// view is loaded. Without game data, both the amount and the interval show as 0.
void ReplenishView::OnRewardReady() {
  auto* users = Managers::UserDataManager::Instance();
  const bool known = users && users->gameData;
  const int32_t amount = known ? users->GameData().autoReplenishRewardGCCount : 0;
  const int32_t interval = known ? users->GameData().replenishRewardIntervalSeconds : 0;
  if (coinCountText)
    coinCountText->SetText("<b>GC</b> " + Utility::CurrencyFormatter::FormatCurrency(amount));
  if (notClaimedViewRoot) notClaimedViewRoot->SetActive(true);
  // Two running countdowns would write different times to the same label in turn, so the old one
  // goes first.
  StopLabelCountdown();
  timerRoutine = StartRoutine(LabelCountdown(interval));
  if (open_) return;  // announced again while open: it stays one popup
  open_ = true;
  if (auto* views = ViewHandler::Instance()) views->Load(UIViewType::Replenish);
}

// Counts by itself, apart from the manager's ticks, and leaves the last text, "00:00 hrs", in
// place when it ends.
engine::Routine ReplenishView::LabelCountdown(int32_t seconds) {
  for (int32_t t = seconds; t >= 0; --t) {
    if (nextNotClaimedReplenishRemainingTimeText)
      nextNotClaimedReplenishRemainingTimeText->SetText(FormatTime(t));
    co_await engine::WaitSeconds(1);
  }
}

void ReplenishView::StopLabelCountdown() {
  if (timerRoutine) StopRoutine(timerRoutine);
  // Clearing the handle makes a second call harmless to a routine that was already stopped.
  timerRoutine = {};
}

void ReplenishView::Claim() {
  // Once per popup: the button goes with the part of the popup that waits for the claim.
  if (!open_ || !notClaimedViewRoot || !notClaimedViewRoot->ActiveSelf()) return;
  // Raised while the claim part is still active; hiding it afterwards is what makes a further
  // press fail the test above.
  onReplenishRewardClaimed.Raise();
  notClaimedViewRoot->SetActive(false);
  CloseView();
}

// Raises no claim, so closing with the button leaves the reward unpaid and still ready in the
// manager.
void ReplenishView::CloseView() {
  if (!open_) return;
  CloseOnStack();
}

void ReplenishView::Load() {
  UIViewBase::Load();
  if (adView) adView->TrackShowingAdEvent();
}

void ReplenishView::Unload() {
  // Without this reset, the next announcement would refresh the texts but return before loading
  // the popup.
  open_ = false;
  StopLabelCountdown();
  UIViewBase::Unload();
}

// Seconds are dropped, not rounded: 5430 gives "01:30 hrs", and anything below 60 gives "00:00
// hrs".
std::string ReplenishView::FormatTime(int32_t totalSeconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%02d:%02d hrs", totalSeconds / 3600,
                (totalSeconds % 3600) / 60);
  return text;
}

ReplenishView* ReplenishView::Build(engine::SceneObject* parent) {
  using namespace engine;
  SceneObject* root = UIBuilder::PopupRoot("ReplenishView", parent, 700);
  SceneObject* window = root->Find("Root/Window");
  SceneObject* box = UIBuilder::Panel(window, "Box", {0, 10}, {900, 760}, "ui/panel_dark");
  UIBuilder::Ribbon(box, "Ribbon", {0, -380}, 620);
  UIBuilder::Label(box, "Title", {0, -389}, {560, 70}, "FREE COINS", 46, Color::White(), true);
  UIBuilder::Icon(box, "Coins", {0, -225}, {260, 200}, "ui/coins_pile");
  Button* close =
      UIBuilder::MakeButton(box, "CloseButton", {410, -340}, {88, 88}, "", "ui/round_close");

  // The caption, amount and claim button share this parent, so Claim can hide them together. The
  // next-time texts belong to the box and stay visible.
  SceneObject* waiting = RectTransform::CreateObject("NotClaimed", box, {0, -20}, {900, 400});
  UIBuilder::Label(waiting, "Caption", {0, -50}, {800, 50}, "Your free coins are ready!", 36,
                   Color::FromHex(0xf3e9ff));
  Text* amount = UIBuilder::Label(waiting, "Amount", {0, 15}, {800, 80}, "", 62,
                                  Color::FromHex(0xffe27a), true);
  // The amount text carries a bold tag around GC, which would otherwise appear as plain
  // characters.
  amount->SetRichText(true);
  Button* claim = UIBuilder::MakeButton(waiting, "ClaimButton", {0, 130}, {360, 116}, "CLAIM",
                                        "ui/button_green", 48);
  UIBuilder::Label(box, "NextCaption", {-70, 200}, {420, 44}, "Next free coins in", 30,
                   Color::FromHex(0xb8a8e0));
  Text* next = UIBuilder::Label(box, "NextTime", {170, 200}, {240, 44}, "", 30,
                                Color::FromHex(0xffffff), true);
  InHouseAdView* ad = InHouseAdView::BuildBanner(box, {0, 300}, {400, 120},
                                                 InHouseAdView::AdLocation::ReplenishView,
                                                 "_BannerAd_LumoraMini_Replenish", "Replenish");

  // Kept inactive until the buttons are assigned, since OnEnable skips a button that is not set
  // and does not come back to it.
  root->SetActive(false);
  auto* view = root->AddComponent<ReplenishView>();
  view->notClaimedViewRoot = waiting;
  view->coinCountText = amount;
  view->nextNotClaimedReplenishRemainingTimeText = next;
  view->claimButton = claim;
  view->closeButton = close;
  view->adView = ad;
  root->SetActive(true);
  return view;
}

}  // namespace Game::UI
