/*
 * Shows a total with three tweens, a fade-in, a turning glow and a count from zero, and keeps the
 * first action for the back button. The tween handles are members so that a new show or hide can
 * kill what still runs. HidePopup runs the action first and then fades out; the object is switched
 * off when that fade completes.
 */
#include "game/themes/bh/BHCongratulationPopup.h"

#include <cmath>
#include <memory>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/ui/CurrencyFormatter.h"

namespace Game::BH {

using engine::Tween;

void BHCongratulationPopup::OnCreate() {
  if (!backToGameButton) return;
  engine::Ptr<BHCongratulationPopup> self(this);
  backToGameButton->OnClick().AddListener([self] {
    if (self) self->HidePopup();
  });
}

void BHCongratulationPopup::ShowPopup(const std::vector<std::string>& texts,
                                      const std::vector<std::function<void()>>& actions) {
  Owner()->SetActive(true);
  if (fade_) fade_->Kill();
  if (_canvasGroup) {
    engine::CanvasGroup* group = _canvasGroup;
    group->SetAlpha(0);
    fade_ = Tween::To([group] { return group->Alpha(); }, [group](float a) { group->SetAlpha(a); },
                      1.0f, kFadeSeconds)
                ->SetLink(Owner());
  }
  if (glow_) glow_->Kill();
  if (glowTransform) {
    glowTransform->SetRotation(0);
    glow_ = Tween::Rotate(glowTransform, 360, kGlowTurnSeconds)
                ->SetEase(engine::Ease::Linear)
                ->SetLoops(-1, engine::LoopType::Restart);
  }
  if (count_) count_->Kill();
  // The first text must begin with a plain number, as std::stod throws when it finds none. No
  // texts at all means a total of zero.
  const double target = texts.empty() ? 0.0 : std::stod(texts.front());
  if (gcCountText) {
    engine::Text* text = gcCountText;
    text->SetText(Utility::CurrencyFormatter::FormatCurrency(0));
    // Getter and setter share this value, so it lives as long as the tween holds them. The shown
    // amount is rounded to a whole number: 1249.6 appears as 1250.
    auto value = std::make_shared<double>(0);
    count_ = Tween::To([value] { return *value; },
                       [text, value](double v) {
                         *value = v;
                         text->SetText(Utility::CurrencyFormatter::FormatCurrency(std::llround(v)));
                       },
                       target, kCountSeconds)
                 ->SetLink(text->Owner());
  }
  _backToGameAction = actions.empty() ? std::function<void()>{} : actions.front();
  if (backToGameButton) backToGameButton->SetInteractable(true);
}

void BHCongratulationPopup::HidePopup() {
  // Taken out of the member before anything else, so a second call during the fade runs no action.
  auto action = std::move(_backToGameAction);
  _backToGameAction = {};
  if (backToGameButton) backToGameButton->SetInteractable(false);
  if (count_) count_->Kill();
  if (glow_) glow_->Kill();
  if (action) action();
  engine::Ptr<engine::SceneObject> owner(Owner());
  if (fade_) fade_->Kill();
  // Without a canvas group there is nothing to fade, so the popup is switched off at once.
  if (!_canvasGroup) {
    Owner()->SetActive(false);
    return;
  }
  engine::CanvasGroup* group = _canvasGroup;
  fade_ = Tween::To([group] { return group->Alpha(); }, [group](float a) { group->SetAlpha(a); },
                    0.0f, kFadeSeconds)
              ->SetLink(Owner())
              ->OnComplete([owner] {
                if (owner) owner->SetActive(false);
              });
}

}  // namespace Game::BH
