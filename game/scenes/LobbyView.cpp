#include "game/scenes/LobbyView.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/Toast.h"
#include "game/brisk/sound/AudioGroupConstants.h"
#include "game/brisk/sound/AudioManager.h"
#include "game/brisk/sound/SoundNameConstants.h"
#include "game/progression/PlayerExperienceManager.h"
#include "game/progression/UserDataManager.h"
#include "game/ui/CurrencyFormatter.h"

namespace Game::UI {

using BriskTools::Sound::Core::AudioManager;
using BriskTools::Sound::Core::Constants::AudioGroupConstants;

void LobbyView::ComingSoon(const std::string& what) {
  Click();
  engine::Toast::Show(what + " is coming soon", 2);
}

void LobbyView::Click() {
  if (auto* audio = AudioManager::Instance())
    audio->PlayOneShot("UI sound source", GlobalConstants::UISoundConstants::UI_CLICK,
                       AudioGroupConstants::COMMONGROUP, 0, 0, true);
}

void LobbyView::OnEnable() {
  Refresh(true);
  if (auto* audio = AudioManager::Instance())
    audio->Play(AudioManager::BG_MUSIC_SOURCE, GlobalConstants::BGMNameConstants::BGM_MENU,
                AudioGroupConstants::COMMONGROUP, 0, 1.0f);
}

void LobbyView::OnUpdate() {
  Refresh(false);
}

void LobbyView::Refresh(bool force) {
  int64_t balance = 0;
  if (auto* user = Managers::UserDataManager::Instance()) {
    if (user->LocalUserData())
      balance = user->LocalUserData()->savedProgress.gc;
    else if (user->gameData)
      balance = user->GameData().defaultGC_Count;
  }
  int32_t level = 0;
  float progress = 0;
  if (auto* xp = Modules::User::XPLevel::PlayerExperienceManager::Instance()) {
    level = xp->GetCurrentLevel();
    progress = std::clamp(xp->GetCurrentXpProgress(), 0.0f, 1.0f);
  }
  if (force || balance != shownBalance_) {
    if (auto* t = balanceText.Get())
      t->SetText(Utility::CurrencyFormatter::FormatCurrency(balance));
    shownBalance_ = balance;
  }
  if (force || level != shownLevel_) {
    if (auto* t = levelText.Get()) t->SetText("Level " + std::to_string(level));
    shownLevel_ = level;
  }
  if (force || progress != shownProgress_) {
    if (auto* f = xpFill.Get()) f->SetFillAmount(progress);
    if (auto* t = xpText.Get())
      t->SetText(std::to_string(static_cast<int>(std::lround(progress * 100))) + "%");
    shownProgress_ = progress;
  }
}

}  // namespace Game::UI
