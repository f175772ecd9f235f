#pragma once
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "game/dev/DevActions.h"

class SimulatedReturn;

// The developer panel's widgets (Dear ImGui): every button calls one of DevActions' calls, the
// same ones the headless tests make.
class DevPanel {
 public:
  // The deployment setting that opens the panel at every start when it reads "on".
  static constexpr const char* kDeploymentSetting = "DEVELOPER_PANEL";

  DevPanel();
  ~DevPanel();
  // One frame of widgets.
  void Draw();
  // A developer action written as a line (an autoplay script's `dev` line); besides the
  // actions, "panel off" and "panel on" hide and show the widgets as F12 does.
  bool Run(const std::string& line, std::string& error);
  // How the panel is hidden and shown (the overlay's switch; absent without a window).
  void SetShown(std::function<void(bool)> shown) { shown_ = std::move(shown); }

 private:
  void DrawOutcomes();
  void DrawPlayer();
  void DrawClock();
  void DrawWatch();
  void Report(bool ok, const std::string& what, const std::string& error);

  Game::Dev::DevActions actions_;
  std::unique_ptr<SimulatedReturn> simulated_;
  std::string slot_;  // the slot the picked cells are for
  std::array<std::array<int, 5>, 3> cells_{};
  std::array<char, 256> gridText_{};
  bool once_ = true;
  int extraPick_ = 0;
  int meterTier_ = 0;
  int optionPick_ = 0;
  long long coins_ = 1'000'000;
  long long balance_ = 10'000'000;
  int level_ = 1;
  float experience_ = 0;
  int clockAmount_ = 1;
  int clockUnit_ = 1;  // 0 minutes, 1 hours, 2 days
  std::string status_;
  std::function<void(bool)> shown_;
};
