/*
 * Keeps the rules of a GrillKing free-spin run and its picture in step: burger_ counts spins and
 * ingredients, and the methods here turn those counts into texts, sprites and pulsing highlights.
 * Configure has to come before ResetData and the stack methods that read the count, as they use
 * burger_ directly; itemscollected and GetReward answer empty or null until then. The collected
 * count doubles as the index into the stack, where slot 0 is the bottom bun.
 */
#include "game/themes/gk/FreeSpinData.h"

#include "engine/core/SceneObject.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Game::GK {

namespace {
using Code = SlotEngine::KingGrillSymbolCode;

// The image is also set as the tween's target, so that Tweens::Kill(image) in ResetData can find
// the fade.
engine::Tween::Handle FadeTo(engine::Image* image, float alpha, float seconds) {
  return engine::Tween::To([image] { return image->Alpha(); },
                           [image](float a) { image->SetAlpha(a); }, alpha, seconds)
      ->SetLink(image)
      ->SetTarget(image);
}
}  // namespace

void FreeSpinData::Configure(const SlotEngine::GKFreeSpinSettings& settings) {
  // A second call discards the current run, as emplace builds a new one. If the settings are
  // refused with an exception, burger_ is left empty and IsConfigured() gives false.
  burger_.emplace(settings.totalItemCount, settings.freeSpinReward, ToInt(Code::none),
                  ToInt(Code::JACKPOT_FRIES));
}

std::vector<int32_t> FreeSpinData::itemscollected() const {
  if (!burger_) return {};
  const auto items = burger_->itemscollected();
  return {items.begin(), items.end()};
}

void FreeSpinData::ResetData() {
  burger_->ResetData();
  SetFreeSpinUI();
  totalGCEarned = 0;
  // Starts at 1 so that the bottom bun in slot 0 stays visible.
  for (size_t i = 1; i < ingrediants.size(); ++i) {
    if (ingrediants[i]) ingrediants[i]->Owner()->SetActive(false);
  }
  for (engine::Image* highlight : ingredientHighlightSpriteRenderers) {
    if (!highlight) continue;
    // The endless pulse has to end first, or it would go on writing over the alpha set next.
    engine::Tweens::Kill(highlight);
    highlight->SetAlpha(0);
    highlight->Owner()->SetActive(false);
  }
  PlayBanner("free-spins");
}

void FreeSpinData::SetFreeSpinUI() {
  if (freeSpinCountText) freeSpinCountText->SetText(std::to_string(freeSpinLeft()));
}

const Game::Math::CollectBurgerItemRewardData* FreeSpinData::GetReward() const {
  return burger_ ? burger_->GetReward() : nullptr;
}

void FreeSpinData::CoverBurgerWithTopBun(bool isJackpotWin,
                                         const std::function<void(engine::Image*)>& onSlotReady) {
  (void)isJackpotWin;  // the bun lands the same way on both paths
  // With 3 ingredients in slots 1 to 3, the bun goes to slot 4. If the stack has no such slot,
  // nothing changes and onSlotReady is not called.
  const size_t slot = static_cast<size_t>(burger_->CollectedCount()) + 1;
  if (ingrediants.empty() || slot >= ingrediants.size()) return;
  engine::Image* top = ingrediants[slot];
  top->SetSprite(ingrediants.back()->GetSprite());
  top->Owner()->SetActive(true);
  if (onSlotReady) onSlotReady(top);
}

void FreeSpinData::HighlightIngredient() {
  const size_t top = static_cast<size_t>(burger_->CollectedCount()) + 1;
  auto& highlights = ingredientHighlightSpriteRenderers;
  if (!highlights.empty() && highlights[0]) highlights[0]->SetSprite(bottomBunHighlightSprite);
  if (top < highlights.size() && highlights[top]) highlights[top]->SetSprite(topBunHighlightSprite);
  // Including `top` takes in both buns: with 3 collected, highlights 0 to 4 pulse.
  for (size_t i = 0; i <= top && i < highlights.size(); ++i) {
    engine::Image* h = highlights[i];
    if (!h) continue;
    h->Owner()->SetActive(true);
    h->SetAlpha(1);
    FadeTo(h, 0, 1)->SetEase(engine::Ease::Linear)->SetLoops(-1, engine::LoopType::Yoyo);
  }
}

engine::Image* FreeSpinData::SetSprite(const std::string& sprite, Code code) {
  // The ingredient has to be counted before this call: a count of 2 fills slot 2, while 0 would
  // overwrite the bottom bun.
  return SetSpriteAt(static_cast<size_t>(burger_->CollectedCount()), sprite, code);
}

engine::Image* FreeSpinData::SetSpriteAt(size_t count, const std::string& sprite, Code code) {
  if (count >= ingrediants.size() || !ingrediants[count]) return nullptr;
  ingrediants[count]->SetSprite(sprite);
  if (count < ingredientHighlightSpriteRenderers.size() &&
      ingredientHighlightSpriteRenderers[count]) {
    // A code without an entry leaves the highlight's picture as it was; if a code has several
    // entries, the last one wins.
    for (const IngredientHighLight& h : ingredientHighlightSprites) {
      if (h.code == code) ingredientHighlightSpriteRenderers[count]->SetSprite(h.sprite);
    }
  }
  return ingrediants[count];
}

void FreeSpinData::IncreaseFreeSpinCount(int32_t n) {
  burger_->IncreaseFreeSpinCount(n);
  SetFreeSpinUI();
}

void FreeSpinData::PlayBanner(const std::string& animation) {
  if (!skeleton) return;
  if (animation == "free-spins-with-wild-x5") {
    skeleton->SetText("FREE SPINS\nWILDS x5");
  } else if (animation == "free-spins-with-wild-x2") {
    skeleton->SetText("FREE SPINS\nWILDS x2");
  } else {
    skeleton->SetText("FREE SPINS");
  }
  engine::SceneObject* banner = skeleton->Owner();
  banner->SetScale(0.6f);
  engine::Tween::Scale(banner, 1.0f, 0.4f)->SetEase(engine::Ease::OutBack)->SetLink(banner);
}

}  // namespace Game::GK
