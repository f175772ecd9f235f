#pragma once

// The prize-wheel package alone (--scene WheelDemo): the wheel with sample pieces, its spin
// button and swipe, and the piece it stopped on. No wallet, no lock.
class WheelDemoScene {
 public:
  static constexpr const char* kName = "WheelDemo";
  static void Build();
};
