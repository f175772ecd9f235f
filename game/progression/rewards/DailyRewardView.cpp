/*
 * Drives the daily rewards popup and builds its widgets in code. A request raised on
 * onOpenDailyAdsScreen reaches OpenDailyAdsScreen, which takes the streak day and the ad count
 * from the backend copy, fills the requested tab and asks ViewHandler to load the view. Both tabs
 * read the same dailyRewardResponse, so it must be set before either is opened. Tab and close
 * presses come in through listeners that live from OnEnable to OnDisable, and open_ keeps a
 * repeated request from loading the view twice.
 */
#include "game/progression/rewards/DailyRewardView.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/platform/Toast.h"
#include "engine/ui/Assets.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/backend/PlayFabManager.h"
#include "game/progression/UserDataManager.h"
#include "game/progression/rewards/AdWatchLimit.h"
#include "game/services/InHouseAdView.h"
#include "game/ui/UIBuilder.h"
#include "game/ui/ViewHandler.h"

namespace Game::UI {

using engine::Color;
using engine::SceneObject;
using GlobalConstants::UIViewType;

void DailyRewardView::OnCreate() {
  UIViewBase::OnCreate();
  if (auto* views = ViewHandler::Instance()) views->RegisterView(this, UIViewType::DailyRewards);
}

void DailyRewardView::OnDestroy() {
  if (auto* views = ViewHandler::Instance()) views->UnRegisterView(this, UIViewType::DailyRewards);
}

void DailyRewardView::OnEnable() {
  onOpenDailyAdsScreen.Add(this, &DailyRewardView::OpenDailyAdsScreen);
  // The listeners capture this pointer and test it before they touch the view.
  engine::Ptr<DailyRewardView> self(this);
  if (closebutton)
    closeId_ = closebutton->OnClick().AddListener([self] {
      if (self) self->OnClickClose();
    });
  // Turning on switches tabs; turning off is accepted only when the login panel is not active.
  // Pressing the tab that is already chosen finds its panel still active, so the toggle goes back
  // on, silently, so that this listener does not run again.
  if (dailyLoginToggle)
    loginTabId_ = dailyLoginToggle->OnValueChanged().AddListener([self](bool on) {
      if (!self) return;
      if (on) {
        self->OnClickDailyLogin();
      } else if (self->dailyLoginPanel && self->dailyLoginPanel->Owner()->ActiveSelf()) {
        self->dailyLoginToggle->SetIsOnWithoutNotify(true);  // a tab stays chosen
      }
    });
  // Same rule, judged by the ads panel. A switch to the login tab turns this toggle off without
  // notifying, so it does not pass through the off branch here.
  if (dailyAdsToggle)
    adsTabId_ = dailyAdsToggle->OnValueChanged().AddListener([self](bool on) {
      if (!self) return;
      if (on) {
        self->OnClickDailyAds();
      } else if (self->dailyAdsPanel && self->dailyAdsPanel->Owner()->ActiveSelf()) {
        self->dailyAdsToggle->SetIsOnWithoutNotify(true);
      }
    });
}

void DailyRewardView::OnDisable() {
  onOpenDailyAdsScreen.Remove(this, &DailyRewardView::OpenDailyAdsScreen);
  // The ids kept by OnEnable pick out this view's own listeners. Without the removal, each disable
  // and enable would add another copy, and one press would run its handler several times.
  if (closebutton) closebutton->OnClick().RemoveListener(closeId_);
  if (dailyLoginToggle) dailyLoginToggle->OnValueChanged().RemoveListener(loginTabId_);
  if (dailyAdsToggle) dailyAdsToggle->OnValueChanged().RemoveListener(adsTabId_);
}

void DailyRewardView::OpenDailyAdsScreen(RewardScreenType type) {
  // Has to succeed before a tab is opened, because OpenDailyLogin and OpenDailyAds dereference the
  // response without a check.
  if (!dailyRewardResponse) {
    auto* backend = Managers::PlayFabManager::Instance();
    if (!backend || !backend->savedProgress()) {
      // No backend copy yet (its read failed or is still on its way): the streak day is the
      // backend's to decide, so nothing is offered on a guess. A new read is asked for.
      engine::Toast::Show(kNotReadyToast, 2);
      // The response stays empty on this path, so the next request looks at the backend copy
      // again.
      if (backend) backend->FetchUserProgress({}, {});
      return;
    }
    const auto& copy = *backend->savedProgress();
    DailyRewardData response;
    response.dailyLoginCount = copy.currentLoggedInDay;
    // Streak days count from 1 and list positions from 0: day 3 reads dailyAdWatchData[2]. Day 0
    // gives -1 and a day past the list fails the second test; either way the ad count stays 0.
    const int32_t today = copy.currentLoggedInDay - 1;
    if (today >= 0 && today < static_cast<int32_t>(copy.dailyAdWatchData.size()))
      response.adWatchCount = copy.dailyAdWatchData[today].watchAdCount;
    OnDailyRewardResponse(response);
  }
  // Runs even while the popup is open, so a new request can switch the tab; only the load below is
  // skipped then.
  if (type == RewardScreenType::AdsWatched) {
    OpenDailyAds();
  } else {
    OpenDailyLogin();
  }
  if (open_) return;
  // Set before ViewHandler is called, so a request raised during the load finds the popup open and
  // does not load it again.
  open_ = true;
  if (auto* views = ViewHandler::Instance()) views->Load(UIViewType::DailyRewards);
}

// If either local day list is empty, both are rebuilt, which keeps the claim entries and the ad
// entries on the same seven days. Without a local user record that step is skipped, but the
// response is still stored.
void DailyRewardView::OnDailyRewardResponse(const DailyRewardData& response) {
  auto* users = Managers::UserDataManager::Instance();
  if (users && users->LocalUserData()) {
    const auto& local = users->LocalUserData()->savedProgress;
    if (local.dailyAdWatchData.empty() || local.dailyLoginRewardClaimData.empty())
      ResetRewardData();
  }
  dailyRewardResponse = response;
}

// Builds a fresh week: (1, false) to (7, false) for the claims and (1, 0) to (7, 0) for the ads,
// in day order, the layout OpenDailyAdsScreen relies on when it finds a day by position in the
// backend copy.
void DailyRewardView::ResetRewardData() {
  std::vector<Modules::User::DailyLoginRewardClaimData> claims;
  std::vector<Modules::User::DailyAdWatchData> ads;
  for (int32_t day = 1; day <= 7; ++day) {
    claims.emplace_back(day, false);
    ads.emplace_back(day, 0);
  }
  if (auto* users = Managers::UserDataManager::Instance()) users->ResetDailyRewardData(claims, ads);
}

void DailyRewardView::Load() {
  UIViewBase::Load();
  // Reported on load and not when a tab is filled, so switching tabs in an open popup adds no
  // impression.
  if (adView) adView->TrackShowingAdEvent();
}

// Needs a filled dailyRewardResponse. The toggles are set without notifying because their
// listeners lead back into the open methods.
void DailyRewardView::OpenDailyLogin() {
  if (hintText) hintText->SetText(kLoginHint);
  if (dailyLoginPanel) dailyLoginPanel->Init(dailyRewardResponse->dailyLoginCount);
  if (dailyAdsPanel) dailyAdsPanel->Dispose();
  if (dailyLoginToggle) dailyLoginToggle->SetIsOnWithoutNotify(true);
  if (dailyAdsToggle) dailyAdsToggle->SetIsOnWithoutNotify(false);
}

void DailyRewardView::OpenDailyAds() {
  if (hintText) {
    // The first card's limit speaks for all seven; the class default is used when the panel, its
    // list or that first entry is missing.
    int32_t limit = AdWatchLimit::kDefaultClickLimitPerDay;
    if (dailyAdsPanel && !dailyAdsPanel->adsDataList.empty() && dailyAdsPanel->adsDataList[0])
      limit = dailyAdsPanel->adsDataList[0]->Limit();
    hintText->SetText("Watch up to " + std::to_string(limit) +
                      " ads a day for today's chest of coins.");
  }
  // The ads panel gets the streak day as well, because the ad count in the response belongs to
  // that day.
  if (dailyAdsPanel)
    dailyAdsPanel->Init(dailyRewardResponse->dailyLoginCount, dailyRewardResponse->adWatchCount);
  if (dailyLoginPanel) dailyLoginPanel->Dispose();
  if (dailyAdsToggle) dailyAdsToggle->SetIsOnWithoutNotify(true);
  if (dailyLoginToggle) dailyLoginToggle->SetIsOnWithoutNotify(false);
}

void DailyRewardView::OnClickDailyLogin() {
  // A toggle may change before any request has filled the response; the press is then ignored,
  // since there is nothing to show.
  if (dailyRewardResponse) OpenDailyLogin();
}

void DailyRewardView::OnClickDailyAds() {
  if (dailyRewardResponse) OpenDailyAds();
}

void DailyRewardView::OnClickClose() {
  Hide();
}

void DailyRewardView::Hide() {
  // open_ is only tested here. Unload clears it, so it stays set until the view is really
  // unloaded.
  if (!open_) return;
  CloseOnStack();
}

void DailyRewardView::Unload() {
  // While this stayed true, OpenDailyAdsScreen would return before it reached ViewHandler and the
  // popup could not open again.
  open_ = false;
  UIViewBase::Unload();
}

namespace {

const Color kGold = Color::FromHex(0xffe27a);
const Color kSoft = Color::FromHex(0xb8a8e0);

engine::Toggle* MakeTab(SceneObject* parent, const std::string& name, engine::Vec2 at,
                        const std::string& label) {
  SceneObject* face = UIBuilder::Panel(parent, name, at, {420, 96}, "ui/button_grey");
  auto* chosen = UIBuilder::Panel(face, "Chosen", {0, 0}, {420, 96}, "ui/button_purple")
                     ->GetComponent<engine::Image>();
  // The purple overlay covers the whole face, so it must not take pointer hits meant for the face
  // below, which carries the toggle.
  chosen->SetRaycastTarget(false);
  UIBuilder::Label(face, "Label", {0, -3}, {400, 80}, label, 38, Color::White(), true);
  auto* toggle = face->AddComponent<engine::Toggle>();
  toggle->SetCheckmark(chosen);
  return toggle;
}

std::shared_ptr<const engine::Sprite> Sprite(const char* name) {
  return engine::Assets::LoadSprite(name);
}

DailyLoginPanelUI* BuildLoginPanel(SceneObject* box) {
  SceneObject* panel =
      engine::RectTransform::CreateObject("DailyLoginPanel", box, {0, 70}, {1500, 560});
  auto* ui = panel->AddComponent<DailyLoginPanelUI>();
  // Throws std::runtime_error when the asset is missing or malformed. Nothing here catches it, so
  // Build then yields no popup.
  ui->loginConfig = Data::DailyLoginRewardDataConfig::Load();
  for (int i = 0; i < 7; ++i) {
    // Centres lie 224 apart and cards are 208 wide, which leaves gaps of 16. They run from -672
    // for day 1 through 0 for day 4 to 672 for day 7, so the row is centred on the panel.
    SceneObject* card = UIBuilder::Panel(panel, "Day" + std::to_string(i + 1),
                                         {-672.f + i * 224.f, 0}, {208, 470}, "ui/panel_inset");
    auto* row = card->AddComponent<DailyLoginRewardUI>();
    // Artwork is handed over by position: inactive before active, and the day 7 pair after the
    // ordinary one. Swapped entries would still compile but show the wrong state.
    row->bgSprites = {Sprite("daily/tile_inactive"), Sprite("daily/tile_active"),
                      Sprite("daily/tile7_inactive"), Sprite("daily/tile7_active")};
    // The last day of the streak, the largest, shows a pile of coins.
    if (i == 6) {
      row->coinSprites = {Sprite("daily/coin7_inactive"), Sprite("daily/coin7_active")};
    } else {
      row->coinSprites = {Sprite("daily/coin_inactive"), Sprite("daily/coin_active")};
    }
    row->valueHolderSprites = {Sprite("daily/value_inactive"), Sprite("daily/value_active")};
    row->dayTextMaterials = {kSoft, Color::White()};
    row->valueTextMaterials = {kSoft, kGold};
    row->bgImage = card->GetComponent<engine::Image>();
    row->dayText = UIBuilder::Label(card, "DayText", {0, -185}, {190, 56}, "DAY", 38, kGold, true);
    row->coinImage = UIBuilder::Icon(card, "Coin", {0, -60}, {150, 120}, "ui/coins_pile");
    row->valueHolderImage =
        UIBuilder::Icon(card, "ValueHolder", {0, 60}, {190, 66}, "ui/value_box");
    row->rewardCoinValue = UIBuilder::Label(card, "Value", {0, 58}, {180, 56}, "", 34, kGold, true);
    row->rewardCoinValue->SetRichText(true);
    row->claimButton = UIBuilder::MakeButton(card, "ClaimButton", {0, 170}, {184, 84}, "CLAIM",
                                             "ui/button_green", 34);
    row->dayTextOriginalColorGradient = kGold;
    ui->rewardList.push_back(row);
  }
  return ui;
}

DailyAdsPanelUI* BuildAdsPanel(SceneObject* box) {
  SceneObject* panel =
      engine::RectTransform::CreateObject("DailyAdsPanel", box, {0, 70}, {1500, 560});
  auto* ui = panel->AddComponent<DailyAdsPanelUI>();
  ui->rewardConfig = Data::DailyADRewardDataConfig::Load();
  for (int i = 0; i < 7; ++i) {
    // Same spacing as the login cards, so the columns stay in place when the tab changes.
    SceneObject* card = UIBuilder::Panel(panel, "Day" + std::to_string(i + 1),
                                         {-672.f + i * 224.f, 0}, {208, 470}, "ui/panel_inset");
    engine::Image* dayBg = UIBuilder::Icon(card, "DayBG", {0, -190}, {190, 60}, "ui/bar_bg");
    engine::Text* day =
        UIBuilder::Label(card, "DayText", {0, -192}, {190, 56}, "DAY", 34, Color::White(), true);
    engine::Image* chest = UIBuilder::Icon(card, "Chest", {0, -75}, {150, 150}, "daily/chest_big");
    engine::Text* value = UIBuilder::Label(card, "Value", {0, 30}, {200, 50}, "", 30, kGold, true);
    value->SetRichText(true);
    engine::Image* barBase = UIBuilder::Icon(card, "ProgressBase", {0, 82}, {176, 28}, "ui/bar_bg");
    // The fill is 168 by 20 inside a base of 176 by 28, which leaves a border of 4 on every side.
    // As a horizontally filled image it can show progress without being resized.
    SceneObject* fillObject =
        engine::RectTransform::CreateObject("Fill", barBase->Owner(), {0, 0}, {168, 20});
    auto* fill = fillObject->AddComponent<engine::Image>(Sprite("ui/bar_fill_gold"));
    fill->SetType(engine::ImageType::Filled);
    fill->SetFillMethod(engine::FillMethod::Horizontal);
    fill->SetRaycastTarget(false);
    engine::Text* count =
        UIBuilder::Label(card, "Count", {0, 118}, {190, 40}, "0/2", 28, Color::White(), true);
    engine::Button* watch = UIBuilder::MakeButton(card, "WatchButton", {0, 182}, {184, 80}, "WATCH",
                                                  "ui/button_green", 32);
    // The card stays inactive while its two components are added and wired, so neither is enabled
    // with its button or images still unset.
    card->SetActive(false);
    auto* limit = card->AddComponent<AdWatchLimit>();
    limit->myButton = watch;
    auto* row = card->AddComponent<DailyAdsDataUI>();
    row->adLimit = limit;
    row->bgImage = card->GetComponent<engine::Image>();
    row->dayValue = day;
    row->rewardCoinValue = value;
    row->adsWatchedCount = count;
    row->progressBarBaseImage = barBase;
    row->progressImage = fill;
    row->watchAdTextImage = watch->Owner()->GetComponent<engine::Image>();
    row->rewardImage = chest;
    row->dayTextBG = dayBg;
    row->bgSprites = {Sprite("daily/ad_row_inactive"), Sprite("daily/ad_row_active")};
    row->progressBarBaseSprites = {Sprite("daily/ad_progress_base_inactive"),
                                   Sprite("daily/ad_progress_base_active")};
    row->progressSprites = {Sprite("daily/ad_progress_inactive"),
                            Sprite("daily/ad_progress_active")};
    row->dayTextBGSprites = {Sprite("daily/daytext_bg_inactive"),
                             Sprite("daily/daytext_bg_active")};
    row->dayTextMaterials = {kSoft, Color::White()};
    row->rewardCoinMaterials = {kSoft, kGold};
    row->adsWatchedTextMaterials = {kSoft, Color::White()};
    row->watchAsdButtonTextSprites = {Sprite("ui/button_grey"), Sprite("ui/button_green")};
    card->SetActive(true);
    ui->adsDataList.push_back(row);
  }
  return ui;
}

}  // namespace

DailyRewardView* DailyRewardView::Build(SceneObject* parent) {
  SceneObject* root = UIBuilder::PopupRoot("DailyRewardView", parent, 700);
  SceneObject* window = root->Find("Root/Window");
  SceneObject* box = UIBuilder::Panel(window, "Box", {0, 30}, {1640, 900}, "ui/panel_dark");
  UIBuilder::Ribbon(box, "Ribbon", {0, -450}, 700);
  UIBuilder::Label(box, "Title", {0, -459}, {620, 70}, "DAILY REWARDS", 46, Color::White(), true);
  engine::Button* close =
      UIBuilder::MakeButton(box, "CloseButton", {770, -400}, {92, 92}, "", "ui/round_close");
  engine::Toggle* loginTab = MakeTab(box, "LoginTab", {-230, -330}, "LOGIN BONUS");
  engine::Toggle* adsTab = MakeTab(box, "AdsTab", {230, -330}, "WATCH & EARN");
  DailyLoginPanelUI* login = BuildLoginPanel(box);
  DailyAdsPanelUI* ads = BuildAdsPanel(box);
  engine::Text* hint = UIBuilder::Label(box, "Hint", {0, -245}, {1400, 44}, kLoginHint, 30, kSoft);
  InHouseAdView* ad =
      InHouseAdView::BuildBanner(box, {0, 378}, {420, 126}, InHouseAdView::AdLocation::DailyReward,
                                 "_BannerAd_LumoraMini_DailyReward", "DailyReward");

  // The fields are set while the root is inactive, because OnEnable adds listeners only to
  // controls that are already there. Activating first would leave the tabs and the close button
  // without a response.
  root->SetActive(false);
  auto* view = root->AddComponent<DailyRewardView>();
  view->dailyLoginPanel = login;
  view->dailyAdsPanel = ads;
  view->dailyLoginToggle = loginTab;
  view->dailyAdsToggle = adsTab;
  view->closebutton = close;
  view->hintText = hint;
  view->adView = ad;
  root->SetActive(true);
  // Both panels start disposed; opening a tab calls Init on the one it shows.
  login->Dispose();
  ads->Dispose();
  return view;
}

}  // namespace Game::UI
