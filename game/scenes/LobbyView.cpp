/*
 * Plays the lobby's click and music through the audio manager and reports the banner's impression.
 * Both sounds are skipped when no audio manager exists.
 */
#include "game/scenes/LobbyView.h"

#include "game/brisk/sound/AudioGroupConstants.h"
#include "game/brisk/sound/AudioManager.h"
#include "game/brisk/sound/SoundNameConstants.h"
#include "game/services/InHouseAdView.h"

namespace Game::UI {

using BriskTools::Sound::Core::AudioManager;
using BriskTools::Sound::Core::Constants::AudioGroupConstants;

void LobbyView::Click() {
  if (auto* audio = AudioManager::Instance())
    audio->PlayOneShot("UI sound source", GlobalConstants::UISoundConstants::UI_CLICK,
                       AudioGroupConstants::COMMONGROUP, 0, 0, true);
}

void LobbyView::OnEnable() {
  if (auto* audio = AudioManager::Instance())
    audio->Play(AudioManager::BG_MUSIC_SOURCE, GlobalConstants::BGMNameConstants::BGM_MENU,
                AudioGroupConstants::COMMONGROUP, 0, 1.0f);
  // Kept outside the audio check, so the impression counts without sound too; a lobby without a
  // banner skips it.
  if (adView) adView->TrackShowingAdEvent();
}

}  // namespace Game::UI
