/*
 * String keys for the ThemeAudio calls, held in one place so that a Play and the Stop that must
 * end it name the same source, as the beer meter does with kBeerFill while its tube fills or
 * drains.
 */
#pragma once

namespace Game::BH {

// The sound sources, clip groups and music of BrewHaul.
struct BHSoundNames {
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
