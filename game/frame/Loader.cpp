/*
 * Drives the progress bar in two halves: ticks advance it to 90 %, and a routine waits for both
 * that mark and the response before finishing. The two flags meet in FinishLoader, so the response
 * may come before or after the bar gets there.
 */
#include "game/frame/Loader.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Time.h"
#include "game/frame/LoadingView.h"
#include "game/frame/TickTimer.h"

namespace Game::Utility {

void Loader::StartLoader() {
  // The flag keeps a repeated start from subscribing twice.
  if (!subscribed_) TickTimer::OnUpdateTick.Add(this, &Loader::UpdateLoaderUI);
  subscribed_ = true;
  if (auto* woof = LoadingWoof.Get()) woof->SetActive(true);
  if (auto* anima = LoadingWoofAnima.Get()) anima->SetBool("isWalking", true);
}

void Loader::UpdateLoaderUI() {
  if (targetTime >= currentTime) {
    currentTime += engine::Time::DeltaTime();
    // With a targetTime of 3, the bar shows 50 % after 1.5 s and meets the 0.9 limit at about 2.7
    // s.
    SetLoadingUI(std::min(currentTime / targetTime, 0.9f));
  }
}

void Loader::SetLoadingUI(float p) {
  if (auto* bar = LoaderImage.Get()) bar->SetFillAmount(p);
  // nearbyint rounds halves to the even neighbour in the default rounding mode.
  const long percent = std::lround(std::nearbyint(p * 100.0f));
  if (auto* label = progressText.Get()) label->SetText(std::to_string(percent) + "%");
  // Reaching the mark ends the ticking and sets the flag that FinishLoader waits for, also when a
  // caller passes such a value directly.
  if (p >= 0.9f) {
    if (subscribed_) TickTimer::OnUpdateTick.Remove(this, &Loader::UpdateLoaderUI);
    subscribed_ = false;
    isLoaderCompleted = true;
  }
}

void Loader::StopLoader(std::function<void()> action) {
  isResponseRecived = true;
  StartRoutine(FinishLoader(std::move(action)));
}

engine::Routine Loader::FinishLoader(std::function<void()> action) {
  co_await engine::WaitUntil([this] { return isLoaderCompleted && isResponseRecived; });
  if (auto* bar = LoaderImage.Get()) bar->SetFillAmount(1);
  if (auto* label = progressText.Get()) label->SetText("100%");
  if (action) action();
  co_await engine::WaitSeconds(0.01);
  if (auto* overlay = LoadingView::Instance()) overlay->Hide();
  OnLoadingMenuUnload.Raise();
  ResetLoader();
}

// Both flags must be cleared, or the next StopLoader would finish without waiting for the bar.
void Loader::ResetLoader() {
  isLoaderCompleted = false;
  isResponseRecived = false;
  currentTime = 0;
  if (auto* bar = LoaderImage.Get()) bar->SetFillAmount(0);
}

void Loader::OnDisable() {
  if (subscribed_) TickTimer::OnUpdateTick.Remove(this, &Loader::UpdateLoaderUI);
  subscribed_ = false;
}

}  // namespace Game::Utility
