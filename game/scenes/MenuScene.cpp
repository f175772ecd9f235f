#include "game/scenes/MenuScene.h"

#include <string>

#include "engine/platform/Toast.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "game/backend/LoginManager.h"
#include "game/frame/InternetConnectionChecker.h"
#include "game/frame/SceneNamesConstants.h"
#include "game/frame/constants/LoginType.h"
#include "game/scenes/GameManagers.h"
#include "game/scenes/LobbyView.h"
#include "game/scenes/SceneKit.h"

namespace Game::Scenes {

using engine::Color;
using engine::SceneObject;
using engine::TextAlign;
using engine::Vec2;
using GlobalConstants::SceneNamesConstants;
using UI::LobbyView;

namespace {

const Color kGold = Color::FromHex(0xffd54a);

bool IsGuest() {
  auto* login = Managers::LoginManager::Instance();
  return login && login->CurrentLoginType() == GlobalConstants::LoginType::Guest;
}

void OnlyWhenOnline(const std::string& what) {
  LobbyView::Click();
  auto* checker = Utility::InternetConnectionChecker::Instance();
  if (!checker) return;
  checker->CheckInternet([what] { LobbyView::ComingSoon(what); },
                         [] { engine::Toast::Show("Check Internet Connection!!", 2); }, false);
}

void BuildTopBar(SceneObject* canvas, LobbyView* view) {
  engine::Image* bar = SceneKit::MakeImage(canvas, "TopBar", {960, 64}, {1920, 128}, "ui/top_bar");
  SceneObject* top = bar->Owner();

  engine::Button* profile =
      SceneKit::MakeButton(top, "ProfileButton", {-880, -2}, {104, 104}, "ui/profile_frame");
  SceneKit::MakeImage(profile->Owner(), "ProfileImage", {0, 0}, {84, 84}, "ui/avatar_default");
  profile->OnClick().AddListener([] { LobbyView::ComingSoon("Profile"); });

  SceneKit::MakeImage(top, "LevelBadge", {-760, -2}, {104, 104}, "ui/level_badge");
  SceneKit::MakeImage(top, "LevelStar", {-760, -4}, {58, 58}, "icons/star");
  engine::Text* level = SceneKit::MakeText(top, "LevelText", {-560, -26}, {260, 40}, "Level 0", 32,
                                           Color::White(), TextAlign::Left);
  level->SetBold(true);
  SceneKit::MakeImage(top, "XpBar", {-560, 18}, {260, 34}, "ui/bar_bg");
  engine::Image* fill =
      SceneKit::MakeImage(top, "XpFill", {-560, 18}, {250, 26}, "ui/bar_fill_blue");
  fill->SetType(engine::ImageType::Filled);
  fill->SetFillMethod(engine::FillMethod::Horizontal);
  engine::Text* xp = SceneKit::MakeText(top, "XpText", {-560, 18}, {250, 30}, "0%", 22);
  xp->SetBold(true);

  engine::Image* holder =
      SceneKit::MakeImage(top, "CoinHolder", {0, -2}, {520, 92}, "ui/coin_holder");
  SceneKit::MakeImage(holder->Owner(), "CoinIcon", {-222, 0}, {84, 84}, "icons/coin");
  engine::Text* coins =
      SceneKit::MakeText(holder->Owner(), "CoinText", {0, -2}, {340, 70}, "0", 48, kGold);
  coins->SetBold(true);
  coins->SetWrap(false);
  engine::Button* add =
      SceneKit::MakeButton(holder->Owner(), "AddCoinsButton", {224, 0}, {76, 76}, "ui/round_plus");
  add->OnClick().AddListener([] { LobbyView::ComingSoon("Free coins"); });
  if (IsGuest()) add->Owner()->SetActive(false);

  SceneKit::MakeText(top, "Brand", {560, -2}, {420, 80},
                     "<b>LUMORA</b> <color=#ffd54a><b>MINI</b></color>", 46);
  engine::Button* settings =
      SceneKit::MakeButton(top, "SettingsButton", {870, -2}, {100, 100}, "ui/round_settings");
  settings->OnClick().AddListener([] { LobbyView::ComingSoon("Settings"); });

  view->balanceText = coins;
  view->levelText = level;
  view->xpFill = fill;
  view->xpText = xp;
}

void BuildMiscPanel(SceneObject* canvas) {
  engine::Image* panel =
      SceneKit::MakeImage(canvas, "MiscPanel", {118, 600}, {196, 800}, "lobby/misc_panel");
  struct Entry {
    const char* name;
    const char* sprite;
    const char* label;
    bool signedInOnly;
    bool needsConnection;
  };
  const Entry entries[] = {
      {"SpinTheWheelButton", "lobby/btn_wheel", "Wheel", false, false},
      {"DailyRewardsButton", "lobby/btn_daily", "Daily", true, true},
      {"LeaderBoardButton", "lobby/btn_leaderboard", "Leaders", true, true},
      {"AchivementButton", "lobby/btn_achievements", "Quests", false, false},
  };
  const bool guest = IsGuest();
  int shown = 0;
  for (const Entry& e : entries) shown += !(e.signedInOnly && guest);
  // The panel fits the entries a player sees (guests see neither board nor daily rewards).
  const float step = 180;
  panel->Owner()->GetComponent<engine::RectTransform>()->SetSize({196, shown * step + 80});
  float y = -(shown - 1) * step / 2 - 10;
  for (const Entry& e : entries) {
    if (e.signedInOnly && guest) continue;
    engine::Button* b = SceneKit::MakeButton(panel->Owner(), e.name, {0, y}, {128, 128}, e.sprite);
    SceneKit::MakeText(panel->Owner(), std::string(e.name) + "Label", {0, y + 78}, {190, 36},
                       e.label, 26)
        ->SetBold(true);
    const std::string label = e.label;
    if (e.needsConnection)
      b->OnClick().AddListener([label] { OnlyWhenOnline(label); });
    else
      b->OnClick().AddListener([label] { LobbyView::ComingSoon(label); });
    y += step;
  }
}

void BuildSlots(SceneObject* canvas) {
  struct Slot {
    const char* scene;
    const char* sprite;
    const char* title;
    float x;
  };
  const Slot slots[] = {
      {SceneNamesConstants::FIESTA_PARADE, "lobby/slot_fp", "Fiesta Parade", 590},
      {SceneNamesConstants::BREW_HAUL, "lobby/slot_bh", "Brew Haul", 1120},
      {SceneNamesConstants::GRILL_KING, "lobby/slot_gk", "Grill King", 1650},
  };
  SceneObject* list = engine::RectTransform::CreateObject("SlotView", canvas, {0, 0}, {1920, 1080});
  for (const Slot& s : slots) {
    SceneKit::MakeImage(list, std::string(s.scene) + "Glow", {s.x, 560}, {640, 820}, "ui/glow_soft",
                        Color::FromHex(0xffb84d, 0.25f));
    // The card's picture spills a little past its frame; the window trims it.
    engine::Button* card = SceneKit::MakeButton(list, s.scene, {s.x, 560}, {456, 608}, "");
    card->Owner()->GetComponent<engine::Image>()->SetColor(Color{0, 0, 0, 0});
    SceneObject* window =
        engine::RectTransform::CreateObject("Window", card->Owner(), {0, 0}, {430, 596});
    window->AddComponent<engine::Mask>();
    SceneKit::MakeImage(window, "Art", {0, 0}, {456, 608}, s.sprite);
    engine::Button* play = SceneKit::MakeButton(card->Owner(), "PlayButton", {0, 368}, {260, 100},
                                                "ui/button_green", "PLAY", 48);
    const std::string title = s.title;
    auto open = [title] { LobbyView::ComingSoon(title); };
    card->OnClick().AddListener(open);
    play->OnClick().AddListener(open);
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
  canvas->SetActive(false);
  SceneKit::MakeImage(canvas, "Background", {960, 540}, {1920, 1080}, "lobby/bg");
  auto* view = canvas->AddComponent<LobbyView>();
  BuildSlots(canvas);
  BuildMiscPanel(canvas);
  BuildTopBar(canvas, view);
  canvas->SetActive(true);
}

}  // namespace Game::Scenes
