/*
 * Switches the overlay through its canvas object alone; without a canvas, showing does nothing and
 * the overlay reports itself as hidden.
 */
#include "game/frame/LoadingView.h"

namespace Game::Utility {

void LoadingView::Show() {
  if (auto* layer = canvas.Get()) layer->SetActive(true);
}

void LoadingView::Hide() {
  if (auto* layer = canvas.Get()) layer->SetActive(false);
}

bool LoadingView::IsShowing() const {
  const auto* layer = canvas.Get();
  return layer && layer->ActiveSelf();
}

}  // namespace Game::Utility
