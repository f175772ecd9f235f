#pragma once
#include "engine/core/Routine.h"
#include "game/ui/UIViewBase.h"

namespace engine {
class Button;
class CanvasGroup;
}  // namespace engine

namespace Game::UI::SlotIntro::GrillKing {

// GrillKing's information page, shown when the scene starts: a tap fades it out over
// contentFadeTime seconds, with the theme's announcement, and the base music follows 2.5 s after
// it closed.
class GrillKingSlotInfoView : public UIViewBase {
 public:
  engine::Button* tapToContinueButton = nullptr;
  engine::CanvasGroup* contentCanvasGroup = nullptr;
  float contentFadeTime = 2;

  static constexpr double kMusicDelay = 2.5;

  // The tap: fades the page out.
  void OnTapToContinue();
  // Fades out as the tap does.
  void Unload() override;

 protected:
  void OnStart() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void HookTap();
  engine::Routine FadeOut();
  engine::RoutineHandle fade_;
  bool tapHooked_ = false;
};

}  // namespace Game::UI::SlotIntro::GrillKing
