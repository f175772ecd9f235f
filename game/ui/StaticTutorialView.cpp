/*
 * Pages through a list of slides with two arrow buttons. Each Load restarts at index 0, and each
 * arrow click goes through MoveBy, which keeps the index in range and then calls the virtual
 * OpenSlide, so a subclass can change how a page is shown.
 */
#include "game/ui/StaticTutorialView.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "game/brisk/sound/AudioManager.h"

namespace Game::UI {

void StaticTutorialView::OnStart() {
  // The listeners test this pointer before each call, so a click does nothing once it reads as
  // empty.
  engine::Ptr<StaticTutorialView> self(this);
  if (leftButton)
    leftButton->OnClick().AddListener([self] {
      if (self) self->OnClickPrevious();
    });
  if (rightButton)
    rightButton->OnClick().AddListener([self] {
      if (self) self->OnClickNext();
    });
}

void StaticTutorialView::Load() {
  UIViewBase::Load();
  InitTutorial();
}

void StaticTutorialView::InitTutorial() {
  slideIndex = 0;
  OpenSlide();
}

void StaticTutorialView::OpenSlide() {
  ShowSlide();
  if (auto* audio = BriskTools::Sound::Core::AudioManager::Instance())
    audio->PlayOneShot("UI sound source", "Tutorial SlideChange");
}

void StaticTutorialView::ShowSlide() {
  UpdateButtons();
  for (engine::SceneObject* slide : slides)
    if (slide) slide->SetActive(false);
  if (slideIndex >= 0 && slideIndex < static_cast<int>(slides.size()) && slides[slideIndex])
    slides[slideIndex]->SetActive(true);
}

void StaticTutorialView::UpdateButtons() {
  const int last = static_cast<int>(slides.size()) - 1;
  if (leftButton) leftButton->SetInteractable(slideIndex > 0);
  if (rightButton) rightButton->SetInteractable(slideIndex < last);
}

void StaticTutorialView::OnClickNext() { MoveBy(1); }
void StaticTutorialView::OnClickPrevious() { MoveBy(-1); }

void StaticTutorialView::MoveBy(int step) {
  // An empty list would give -1, and std::clamp needs low <= high. With three slides, a step from
  // 2 gives 3, clamped back to 2.
  const int last = std::max(0, static_cast<int>(slides.size()) - 1);
  slideIndex = std::clamp(slideIndex + step, 0, last);
  OpenSlide();
}

void StaticTutorialView::ClosePanel() { Owner()->SetActive(false); }

}  // namespace Game::UI
