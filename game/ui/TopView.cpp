/*
 * Keeps the lobby's top bar in step with the player's balance, level and experience. Build lays
 * out the objects and wires them into the view; enabling it subscribes to the buttons and to the
 * managers' events, and OnStart makes the first fill. After that the events serve as plain
 * signals: the handlers ignore their arguments and reread the managers through ShowUserData or
 * ShowXpProgress. Managers and widgets are null-checked before use, so a partly wired bar still
 * runs.
 */
#include "game/ui/TopView.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Assets.h"
#include "engine/ui/RectTransform.h"
#include "game/backend/auth/DevSignInLogin.h"
#include "game/progression/PlayerExperienceManager.h"
#include "game/progression/UserDataManager.h"
#include "game/ui/CurrencyFormatter.h"
#include "game/ui/RewardScreenType.h"
#include "game/ui/UIBuilder.h"
#include "game/ui/ViewEntry.h"
#include "game/ui/ViewHandler.h"

namespace Game::UI {

using GlobalConstants::UIViewType;
using Managers::UserDataManager;
using Modules::User::XPLevel::PlayerExperienceManager;

// The returned listener ids are stored because OnDisable needs them to take off exactly these
// handlers. Without that pairing, a bar switched off and on again would answer one tap twice.
void TopView::OnEnable() {
  if (settingButton)
    settingsId_ = settingButton->OnClick().AddListener(
        [] { ViewEntry::Open(UIViewType::Settings, "Settings"); });
  if (profileButton)
    profileId_ = profileButton->OnClick().AddListener(
        [] { ViewEntry::Open(UIViewType::Profile, "Profile"); });
  // The daily rewards open on their ad tab.
  if (addCoinsButton)
    addCoinsId_ = addCoinsButton->OnClick().AddListener(
        [] { DailyRewardsRequest::onOpenDailyAdsScreen.Raise(RewardScreenType::AdsWatched); });
  // These events belong to the manager classes, not to this view, and they are given `this`.
  // OnDisable has to undo all three with the same method pointers.
  UserDataManager::onUserDataUpdated.Add(this, &TopView::OnUserDataUpdated);
  PlayerExperienceManager::OnNewLevelUnlocked.Add(this, &TopView::OnNewLevel);
  PlayerExperienceManager::OnXPGained.Add(this, &TopView::OnXpGained);
}

void TopView::OnDisable() {
  if (settingButton) settingButton->OnClick().RemoveListener(settingsId_);
  if (profileButton) profileButton->OnClick().RemoveListener(profileId_);
  if (addCoinsButton) addCoinsButton->OnClick().RemoveListener(addCoinsId_);
  UserDataManager::onUserDataUpdated.Remove(this, &TopView::OnUserDataUpdated);
  PlayerExperienceManager::OnNewLevelUnlocked.Remove(this, &TopView::OnNewLevel);
  PlayerExperienceManager::OnXPGained.Remove(this, &TopView::OnXpGained);
}

// Having no UserDataManager counts as being a guest, which hides the add-coins button. The
// developer mark is stricter: it needs a manager, the developer sign-in enabled and a GOOGLE login
// at the same time.
void TopView::OnStart() {
  auto* users = UserDataManager::Instance();
  const bool guest = !users || users->CurrentLoginType() == GlobalConstants::LoginType::Guest;
  if (addCoinsButton) addCoinsButton->Owner()->SetActive(!guest);
  if (devMark)
    devMark->SetActive(Modules::Auth::DevSignInLogin::IsEnabled() && users &&
                       users->CurrentLoginType() == GlobalConstants::LoginType::GOOGLE);
  ShowUserData();
}

// Starts from zeros, so with no managers the bar reads "Level 0" with the formatted zero balance
// instead of keeping old values.
void TopView::ShowUserData() {
  int64_t coins = 0;
  int32_t level = 0;
  if (auto* users = UserDataManager::Instance(); users && users->LocalUserData()) {
    coins = users->LocalUserData()->savedProgress.gc;
    level = users->LocalUserData()->savedProgress.userLevel;
  }
  // The experience manager's level wins over the saved one, which serves as a fallback while that
  // manager does not exist.
  if (auto* xp = PlayerExperienceManager::Instance()) level = xp->GetCurrentLevel();
  if (coinText) coinText->SetText(Utility::CurrencyFormatter::FormatCurrency(coins));
  if (levelText) levelText->SetText("Level " + std::to_string(level));
  ShowXpProgress();
}

// Kept apart from ShowUserData so that an experience gain redraws the bar without touching the
// coin and level texts. With no manager the bar is empty.
void TopView::ShowXpProgress() {
  float progress = 0;
  if (auto* xp = PlayerExperienceManager::Instance()) progress = xp->GetCurrentXpProgress();
  if (xpProgressImage) xpProgressImage->SetFillAmount(progress);
  engine::Log::Info("Xp progress: " + std::to_string(progress));
}

void TopView::OnUserDataUpdated(const Modules::User::UserProgressData&) {
  ShowUserData();
}

void TopView::OnNewLevel(int32_t) {
  ShowUserData();
}

void TopView::OnXpGained(float) {
  ShowXpProgress();
}

// Child positions are offsets from the parent's centre, with y growing downwards. The bar is 1920
// wide, so the profile button at -880 with width 108 begins 960 - 880 - 54 = 26 units from the
// left edge.
TopView* TopView::Build(engine::SceneObject* parent) {
  using namespace engine;
  SceneObject* bar = RectTransform::CreateObject("TopView", parent, {960, 64}, {1920, 128});
  auto* bg = bar->AddComponent<Image>(Assets::LoadSprite("ui/top_bar"));
  bg->SetType(ImageType::Sliced);

  Button* profile =
      UIBuilder::MakeButton(bar, "ProfileButton", {-880, 0}, {108, 108}, "", "ui/profile_frame");
  Image* avatar =
      UIBuilder::Icon(profile->Owner(), "Avatar", {0, 0}, {84, 84}, "ui/avatar_default");

  SceneObject* levelBox = UIBuilder::Panel(bar, "LevelBox", {-560, 0}, {440, 88}, "ui/value_box");
  UIBuilder::Icon(levelBox, "Badge", {-190, 0}, {96, 96}, "ui/level_badge");
  Text* level = UIBuilder::Label(levelBox, "Level", {30, -20}, {340, 40}, "Level 0", 30,
                                 Color::White(), true);
  // The 322 by 20 fill inside the 330 by 26 background leaves a rim of 4 units at the sides and 3
  // above and below.
  SceneObject* barBg = UIBuilder::Panel(levelBox, "XpBar", {30, 18}, {330, 26}, "ui/bar_bg");
  SceneObject* fillObject = RectTransform::CreateObject("Fill", barBg, {0, 0}, {322, 20});
  auto* fill = fillObject->AddComponent<Image>(Assets::LoadSprite("ui/bar_fill_green"));
  fill->SetType(ImageType::Filled);
  fill->SetFillMethod(FillMethod::Horizontal);
  fill->SetRaycastTarget(false);

  SceneObject* coinBox = UIBuilder::Panel(bar, "CoinBox", {0, 0}, {480, 92}, "ui/coin_holder");
  UIBuilder::Icon(coinBox, "Coin", {-200, 0}, {84, 84}, "ui/coin");
  Text* coins = UIBuilder::Label(coinBox, "Coins", {20, -2}, {340, 70}, "0", 46,
                                 Color::FromHex(0xffe27a), true);
  Button* add =
      UIBuilder::MakeButton(coinBox, "AddCoinsButton", {250, 0}, {84, 84}, "", "ui/round_plus");

  SceneObject* dev = UIBuilder::Panel(bar, "DevMark", {-730, -34}, {92, 40}, "ui/value_box");
  UIBuilder::Label(dev, "Text", {0, 0}, {88, 36}, "DEV", 24, Color::FromHex(0xff6b6b), true);
  dev->SetActive(false);

  Button* settings =
      UIBuilder::MakeButton(bar, "SettingsButton", {880, 0}, {100, 100}, "", "ui/round_settings");
  // The bar is switched off before the view is added, so OnEnable cannot run while the button
  // pointers are still null and skip their listeners. It goes back on once the fields are set.
  bar->SetActive(false);
  auto* view = bar->AddComponent<TopView>();
  view->settingButton = settings;
  view->profileButton = profile;
  view->profileImage = avatar;
  view->addCoinsButton = add;
  view->coinText = coins;
  view->levelText = level;
  view->devMark = dev;
  view->xpProgressImage = fill;
  bar->SetActive(true);
  return view;
}

}  // namespace Game::UI
