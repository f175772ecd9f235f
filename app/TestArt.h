#pragma once
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/ui/Sprite.h"

// Pictures and sounds of the test scene, drawn and synthesised in code so that the scene runs
// before (and without) the baked assets; baked ones are used where they exist.
class TestArt {
 public:
  // The baked sprite called `name`, or null when the baked folder does not list it.
  static std::shared_ptr<const engine::Sprite> Baked(const char* name);
  // The baked clip called `name` (loaded), or null when the baked folder does not list it.
  static std::shared_ptr<engine::AudioClip> BakedClip(const char* name);

  // A tall vertical gradient for the backdrop.
  static std::shared_ptr<const engine::Sprite> Backdrop();
  // A gold coin with a rim.
  static std::shared_ptr<const engine::Sprite> Coin();
  // Frames of a coin turning about its vertical axis.
  static std::vector<std::shared_ptr<const engine::Sprite>> CoinTurnFrames();
  // A five-pointed star.
  static std::shared_ptr<const engine::Sprite> Star();
  // A glossy tile (the reel symbols' frame), nine-sliced.
  static std::shared_ptr<const engine::Sprite> Tile();
  // A button face lit from the top, nine-sliced.
  static std::shared_ptr<const engine::Sprite> ButtonFace();

  // A short click, a reel-stop knock and a rising win chime (baked ones when there).
  static std::shared_ptr<engine::AudioClip> ClickSound();
  static std::shared_ptr<engine::AudioClip> StopSound();
  static std::shared_ptr<engine::AudioClip> WinSound();
  static std::shared_ptr<engine::AudioClip> BigWinSound();
  // Looping music for the scene, or null when none is baked.
  static std::shared_ptr<engine::AudioClip> Music();
};
