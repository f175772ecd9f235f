/*
 * Reads the keys, moves three fill gauges from one running clock and keeps the status text
 * current. The handles it works on are filled in by the scene's builder and tested before each
 * use, so a gauge that is gone is skipped.
 */
#include "app/TestSceneController.h"

#include <cmath>
#include <string>

#include "app/DemoReels.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/platform/Toast.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using namespace engine;

void TestSceneController::ShowToast() {
  Toast::Show("Hello from Lumora Mini \xe2\x80\x94 a toast at the top", 2.5f);
}

void TestSceneController::OnUpdate() {
  if (Input::BackPressed()) Engine::Quit();
  if (Input::GetKeyDown(Key::S) || Input::GetKeyDown(Key::Space))
    if (auto* r = reels.Get()) r->Spin();
  if (Input::GetKeyDown(Key::T)) ShowToast();

  const float dt = Time::UnscaledDeltaTime();
  // Moves 5% of the way to the newest frame time, so one slow frame hardly shows. Unscaled time
  // keeps the rate true when game time is slowed.
  if (dt > 0) smoothedDt_ += (dt - smoothedDt_) * 0.05f;
  clock_ += Time::DeltaTime();
  // Fills once every 4 seconds and starts over: at 6 seconds the amount is 0.5.
  if (auto* r = ring.Get()) r->SetFillAmount(std::fmod(clock_ / 4.f, 1.f));
  // Swings between 0.05 and 0.95; the bar below swings between 0.15 and 1.
  if (auto* m = meter.Get()) m->SetFillAmount(0.5f + 0.45f * std::sin(clock_ * 1.3f));
  if (auto* b = bar.Get())
    b->SetFillAmount(0.15f + 0.85f * (0.5f + 0.5f * std::sin(clock_ * 0.7f)));

  const int fps = smoothedDt_ > 0 ? static_cast<int>(std::lround(1 / smoothedDt_)) : 0;
  // The text is rebuilt only when a shown number changes. Both shown values start at -1, which
  // forces the first write.
  if (auto* s = status.Get(); s && (fps != shownFps_ || taps != shownTaps_)) {
    shownFps_ = fps;
    shownTaps_ = taps;
    s->SetText("taps <b>" + std::to_string(taps) + "</b>   \xc2\xb7   <color=#7fe3ff>" +
               std::to_string(fps) +
               " fps</color>   \xc2\xb7   <i>S</i> spin   \xc2\xb7   "
               "<i>T</i> toast   \xc2\xb7   <i>Esc</i> quit");
  }
}
