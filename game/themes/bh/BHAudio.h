#pragma once
#include <string>

#include "engine/core/Event.h"

namespace Game::BH {

// BrewHaul's calls to the audio manager (skipped when the scene has none). Every call is also
// announced, so tests can follow what the theme played and when.
class BHAudio {
 public:
  // What was asked: "Play", "PlayOneShot", "Stop", "AdjustVolume" or "FadeOut"; source; clip.
  static inline engine::Event<const std::string&, const std::string&, const std::string&> OnSound;

  static void Play(const std::string& source, const std::string& clip,
                   const std::string& group = "", float delay = 0, float fadeInTime = 0);
  static void PlayOneShot(const std::string& source, const std::string& clip,
                          const std::string& group = "", float delay = 0, float fadeInTime = 0);
  static void Stop(const std::string& source);
  static void AdjustVolume(const std::string& source, float volume, float seconds);
  static void FadeOut(const std::string& source, float seconds);

  static constexpr const char* kGroup = "BH Sounds";
  static constexpr const char* kMusicGroup = "BH Music";
  static constexpr const char* kUI = "UI sound source";
  static constexpr const char* kBGMusic = "BG music source";
  static constexpr const char* kWin = "Win Sound source";
  static constexpr const char* kReel = "Reel Sound source";
  static constexpr const char* kScatter = "Scatter Sound source";
  static constexpr const char* kBeerFill = "Beer Fill Sound source";
  static constexpr const char* kBaseMusic = "BH Basic Reel Bg Music";
  static constexpr const char* kFreeMusic = "BH Free spin BG music";
};

}  // namespace Game::BH
