/*
 * Runs the look of one grid cell: its griddle, the pulse of its symbol, its wild picture and its
 * collect glow. While enabled it listens to events shared by the whole grid, and each handler
 * first checks that the cell or symbol code is its own. Requests end in sprites and tweens, with
 * the names of the states last asked for kept as strings. SetBackgroundFrame sets griddle and wild
 * look from the cell's data; the other methods play over that.
 */
#include "game/themes/gk/GKReelAnimator.h"

#include "engine/core/SceneObject.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "game/frame/constants/BackGroundType.h"
#include "game/slot_engine/ReelIconController.h"
#include "game/slot_engine/data/GrillKingSymbols.h"
#include "game/themes/gk/FreeSpinHandler.h"
#include "game/themes/gk/GKSlotsGame.h"

namespace Game::GK {

using engine::Tween;
using BG = GlobalConstants::BackGroundType;
using Code = SlotEngine::KingGrillSymbolCode;

namespace {
Tween::Handle Fade(engine::Image* image, float alpha, float seconds) {
  return Tween::To([image] { return image->Alpha(); }, [image](float a) { image->SetAlpha(a); },
                   alpha, seconds)
      ->SetLink(image);
}
}  // namespace

void GKReelAnimator::OnEnable() {
  BaseReelAnimator::OnEnable();
  GKSlotsGame::OnPayLineFound.Add(this, &GKReelAnimator::PlayAnimation);
  FreeSpinHandler::OnNewIngredientCollected.Add(this, &GKReelAnimator::ConvertIconToWild);
  FreeSpinHandler::OnNewIngredientCollecting.Add(this, &GKReelAnimator::PlayGlowAnimation);
}

void GKReelAnimator::OnDisable() {
  GKSlotsGame::OnPayLineFound.Remove(this, &GKReelAnimator::PlayAnimation);
  FreeSpinHandler::OnNewIngredientCollected.Remove(this, &GKReelAnimator::ConvertIconToWild);
  FreeSpinHandler::OnNewIngredientCollecting.Remove(this, &GKReelAnimator::PlayGlowAnimation);
  BaseReelAnimator::OnDisable();
}

// Names must match exactly; an unlisted name gives an empty string, which StartAnimation takes as
// no pulse.
std::string GKReelAnimator::StateOf(const std::string& name) {
  static const std::pair<const char*, const char*> kStates[] = {
      {"WILD", "Wild"},       {"GIRL", "Girl"},         {"MEAT_PATTY", "MeatPatty"},
      {"BACON", "Bacon"},     {"CHEESE", "Cheese"},     {"EGG", "Egg"},
      {"TOMATO", "Tomatoes"}, {"LETTUCE", "Lettuce"},   {"ONIONS", "Onions"},
      {"PICKLE", "Pickles"},  {"A", "RoyalA"},          {"K", "RoyalK"},
      {"Q", "RoyalQ"},        {"J", "RoyalJ"},          {"_10", "Royal10"},
      {"VAN", "ScatterPayline"},
  };
  for (const auto& [n, state] : kStates) {
    if (name == n) return state;
  }
  return {};
}

// Values of 5 and up give x5, and 2 to 4 give x2. A value of 1 gives the plain wild only on other
// symbols: on WILD itself the result is empty, so ShowWild hides the overlay. Zero and below give
// nothing.
std::string GKReelAnimator::WildSprite(int32_t isWild, int32_t code) {
  if (isWild >= 5) return "gk/wild_x5";
  if (isWild >= 2) return "gk/wild_x2";
  if (isWild == 1 && code != ToInt(Code::WILD)) return "gk/wild";
  return {};
}

void GKReelAnimator::PlayAnimation(SlotEngine::ReelIconController* cell, const std::string& name,
                                   float seconds) {
  // Two unset pointers would compare equal, so the null test is still needed before StartAnimation
  // uses the controller.
  if (cell != reelIconController || !cell) return;
  if (seconds == 3.0f) {
    // The lambda runs half a second later, so it holds its own copy of the name;
    // StopAnimatingSymbol cancels it through the same string.
    Invoke("PlayAnimation", 0.5, [this, name, seconds] { StartAnimation(name, seconds); });
  } else {
    StartAnimation(name, seconds);
  }
}

void GKReelAnimator::StartAnimation(const std::string& name, float seconds) {
  AnimateSymbol(seconds);
  iconState_ = StateOf(name);
  Pulse(!iconState_.empty());
  // Values other than 1, 2 and 5 leave the wild look as it was.
  switch (reelIconController->data.isWild) {
    case 5:
      ShowWild("WildTo5x");
      break;
    case 2:
      ShowWild("WildTO2x");
      break;
    case 1:
      ShowWild("Wild");
      break;
    default:
      break;
  }
  if (name != "VAN" && reelIconController->Highlighter) reelIconController->Highlighter->SetActive(true);
}

void GKReelAnimator::ShowWild(const std::string& state) {
  wildState_ = state;
  if (!wildOverlay) return;
  const std::string sprite = WildSprite(reelIconController->data.isWild, reelIconController->data.code);
  wildOverlay->Owner()->SetActive(!sprite.empty());
  if (!sprite.empty()) wildOverlay->SetSprite(sprite);
}

// Kills the running pulse and returns to scale 1 first; otherwise a pulse cut off at 1.08 would
// leave the next one swinging between 1.08 and 1.12. The loop has no end of its own, so
// Pulse(false) has to stop it.
void GKReelAnimator::Pulse(bool on) {
  engine::SceneObject* target = icon ? icon->Owner() : nullptr;
  if (!target) return;
  engine::Tweens::Kill(target);
  target->SetScale(1.0f);
  if (on) Tween::Scale(target, 1.12f, 0.35f)->SetLoops(-1, engine::LoopType::Yoyo)->SetLink(target);
}

void GKReelAnimator::StopAnimatingSymbol() {
  // A start still waiting from PlayAnimation would otherwise set the symbol pulsing after the
  // stop.
  CancelInvoke("PlayAnimation");
  Pulse(false);
  iconState_.clear();
  BaseReelAnimator::StopAnimatingSymbol();
}

void GKReelAnimator::ResetAnimation() {
  BaseReelAnimator::ResetAnimation();
  backgroundState_.clear();  // NormalGriddle, GirlGriddle and GoldGriddle cleared
}

void GKReelAnimator::ConvertIconToWild(int32_t code) {
  if (!reelIconController || reelIconController->data.code != code) return;
  // The reset clears backgroundState_, so it has to come before the new state is set.
  ResetAnimation();
  backgroundState_ = "GoldGriddleIdleAnim";
  if (background) background->SetSprite("gk/cell_gold");
  if (IsActiveAndEnabled()) StartRoutine(ConvertRoutine());
}

// Waits two frames after the gold griddle is set, then grows the picture from 0.2 to full size;
// OutBack overshoots 1 before settling.
engine::Routine GKReelAnimator::ConvertRoutine() {
  co_await engine::NextFrame();
  co_await engine::NextFrame();
  wildState_ = "NormToWild";
  if (!wildOverlay) co_return;
  wildOverlay->SetSprite("gk/wild");
  engine::SceneObject* o = wildOverlay->Owner();
  o->SetActive(true);
  o->SetScale(0.2f);
  Tween::Scale(o, 1.0f, 0.4f)->SetEase(engine::Ease::OutBack)->SetLink(o);
}

void GKReelAnimator::ShowWildValue() {
  // A value of zero or less returns without hiding an earlier wild look; SetBackgroundFrame does
  // the hiding.
  if (!reelIconController || reelIconController->data.isWild <= 0) return;
  if (background) {
    background->SetSprite("gk/cell_gold");
    background->SetAlpha(1);
  }
  const std::string sprite = WildSprite(reelIconController->data.isWild, reelIconController->data.code);
  if (!wildOverlay || sprite.empty()) return;
  wildOverlay->SetSprite(sprite);
  wildOverlay->Owner()->SetActive(true);
}

void GKReelAnimator::PlayGlowAnimation(int32_t code) {
  if (!reelIconController || reelIconController->data.code != code ||
      !reelIconController->isVisibleOnSlot || !glowImage) {
    return;
  }
  engine::Image* g = glowImage;
  engine::Tweens::Kill(g);
  g->SetAlpha(0);
  auto pulse = Tween::Sequence();
  // The whole glow lasts 0.5 + 6 x 0.23 + 0.6 + 0.3 = 2.78 seconds.
  pulse->AppendInterval(0.5f)
      ->Append(Fade(g, 1, 0.23f)->SetLoops(6, engine::LoopType::Yoyo))
      ->AppendInterval(0.6f)
      ->Append(Fade(g, 0, 0.3f));
  // The target lets the Kill above find this sequence when the next glow starts.
  pulse->SetLink(g)->SetTarget(g);
}

void GKReelAnimator::AnimateScatterSymbol() {
  if (!reelIconController || reelIconController->data.code != ToInt(Code::SCATTER)) return;
  if (IsActiveAndEnabled()) StartRoutine(ScatterRoutine());
}

engine::Routine GKReelAnimator::ScatterRoutine() {
  co_await engine::NextFrame();
  co_await engine::NextFrame();
  iconState_ = "Scatter";
  Pulse(true);
  co_await engine::WaitSeconds(0.75);
  Pulse(false);
  iconState_.clear();
}

// NONE is tested first, so such a cell loses its griddle even with a wild value; after that a wild
// value beats the Gold and Girl types. The wild look further down depends on isWild alone.
void GKReelAnimator::SetBackgroundFrame(const SlotEngine::ReelIconData& data) {
  BaseReelAnimator::SetBackgroundFrame(data);
  std::string griddle;
  if (data.backGroundType == BG::NONE) {
    backgroundState_ = "Reset";
  } else if (data.isWild > 0) {
    backgroundState_ = "GoldGriddleIdleAnim";
    griddle = "gk/cell_gold";
  } else if (data.backGroundType == BG::Gold) {
    backgroundState_ = "GoldGriddle";
    griddle = "gk/cell_gold";
  } else if (data.backGroundType == BG::Girl) {
    backgroundState_ = "GirlGriddle";
    griddle = "gk/cell_girl";
  } else {
    backgroundState_ = "NormalGriddle";
    griddle = "gk/cell_base";
  }
  if (background) {
    if (griddle.empty()) {
      background->SetSprite(std::shared_ptr<const engine::Sprite>{});
      background->SetAlpha(0);
    } else {
      background->SetSprite(griddle);
      background->SetAlpha(1);
    }
  }
  if (data.isWild > 0) {
    wildState_ = "WildIdle";
    const std::string sprite = WildSprite(data.isWild, data.code);
    if (wildOverlay) {
      wildOverlay->Owner()->SetActive(!sprite.empty());
      if (!sprite.empty()) wildOverlay->SetSprite(sprite);
      // ConvertRoutine starts the overlay at 0.2, so full size is restored here.
      wildOverlay->Owner()->SetScale(1.0f);
    }
  } else {
    wildState_.clear();
    if (wildOverlay) wildOverlay->Owner()->SetActive(false);
  }
}

}  // namespace Game::GK
