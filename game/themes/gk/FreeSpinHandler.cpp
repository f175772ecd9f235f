/*
 * Animates the burger stack of GrillKing's free spins: the parts open up on enable, each collected
 * ingredient flies to its slot, and disabling puts the stack back to its starting state. The reel
 * icons' events drive it, and it raises its own events in turn, so that a listener can name the
 * next slot through SetNextIngredient. currentStackIndex holds the number of ingredients landed
 * and picks the highlights and burger labels. Tweens are linked to the objects they move, and
 * callbacks that touch the handler check it first, since either may go away during a move.
 */
#include "game/themes/gk/FreeSpinHandler.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "game/slot_engine/ReelIconView.h"
#include "game/slot_engine/ThemeAudio.h"
#include "game/themes/gk/GKFreeSpinBurgerLable.h"

namespace Game::GK {

using engine::Ease;
using engine::Tween;
using engine::Vec2;

namespace {
constexpr const char* kExtraReelSound = "Extra Reel Sound source";
constexpr float kUnit = 30;  // design pixels per scene unit of the stack's moves

// Linked to the image for its lifetime, and targeted at it so that Tweens::Kill(image) can find
// the fade.
Tween::Handle Fade(engine::Image* image, float alpha, float seconds) {
  return Tween::To([image] { return image->Alpha(); }, [image](float a) { image->SetAlpha(a); },
                   alpha, seconds)
      ->SetLink(image)
      ->SetTarget(image);
}

// Changes the width only. The opening in OnEnable tweens x to 1 and keeps the present y, so the
// height must survive the reset.
void ScaleX(engine::SceneObject* o, float x) {
  o->SetScale(Vec2{x, o->Scale().y});
}
}  // namespace

void FreeSpinHandler::OnEnable() {
  // These events belong to the class and not to one icon, so the handler hears all reel icons
  // while it is enabled.
  SlotEngine::ReelIconView::OnCollectingStarted.Add(this, &FreeSpinHandler::OnCollectingStarted);
  SlotEngine::ReelIconView::OnCollected.Add(this, &FreeSpinHandler::OnCollected);
  // Noted on the first enable only, before the tweens below move the plate. OnDisable puts the
  // objects back to these places, so a later opening starts from them again.
  if (!positionsKept_) {
    if (burgerBase) burgerBaseInitPos_ = burgerBase->Position();
    if (fries) friesInitPos_ = fries->Position();
    if (stackParent) stackParentInitPos_ = stackParent->Position();
    positionsKept_ = true;
  }
  // The opening: the area widens, the plate comes in, the bun base and the counter grow.
  for (engine::SceneObject* layout : {freeSpinLayout, extraReelLayout}) {
    if (!layout) continue;
    Tween::Scale(layout, Vec2{1, layout->Scale().y}, 0.5f)->SetDelay(0.1f)->SetLink(layout);
  }
  if (burgerBase)
    Tween::LocalMove(burgerBase, burgerBaseDesirePos, 0.5f)->SetDelay(0.1f)->SetLink(burgerBase);
  if (bunBase) Tween::Scale(bunBase, 1.5f, 0.5f)->SetDelay(0.1f)->SetLink(bunBase);
  if (spinCounter) Tween::Scale(spinCounter, 1.0f, 0.5f)->SetDelay(0.1f)->SetLink(spinCounter);
}

void FreeSpinHandler::OnDisable() {
  // Comes before the early return below, or the shared events would keep a handler that is going
  // away.
  SlotEngine::ReelIconView::OnCollectingStarted.Remove(this, &FreeSpinHandler::OnCollectingStarted);
  SlotEngine::ReelIconView::OnCollected.Remove(this, &FreeSpinHandler::OnCollected);
  // Going away with the scene: the stack's objects may be gone already.
  if (Owner()->IsDestroyPending()) return;
  // Running moves end before the reset, or they would carry the objects away from the values set
  // below.
  for (engine::SceneObject* o :
       {freeSpinLayout, extraReelLayout, burgerBase, bunBase, spinCounter, stackParent, fries}) {
    if (o) engine::Tweens::Kill(o);
  }
  if (freeSpinLayout) ScaleX(freeSpinLayout, 0);
  if (extraReelLayout) ScaleX(extraReelLayout, 0);
  if (spinCounter) spinCounter->SetScale(0.0f);
  if (bunBase) bunBase->SetScale(0.0f);
  if (positionsKept_) {
    if (burgerBase) burgerBase->SetPosition(burgerBaseInitPos_);
    if (fries) fries->SetPosition(friesInitPos_);
    if (stackParent) {
      stackParent->SetPosition(stackParentInitPos_);
      stackParent->SetScale(1.0f);
    }
  }
  if (fries) fries->SetActive(false);
  if (plate) Fade(plate, 0, 0.1f);
  if (glow) Fade(glow, 0, 0.1f);
  // Slot 0 is left alone; the ingredients start at slot 1, as in ShowCollected.
  for (size_t i = 1; i < stackSlots.size(); ++i) {
    engine::Image* slot = stackSlots[i];
    if (!slot) continue;
    // The top bun's holder keeps its picture.
    if (i + 1 < stackSlots.size()) slot->SetSprite(std::shared_ptr<const engine::Sprite>{});
    slot->Owner()->SetActive(false);
  }
  for (engine::Image* on : burgerStackHighlighterOnImages) {
    if (on) on->Owner()->SetActive(false);
  }
  for (GKFreeSpinBurgerLable* l :
       {classicBurgerLable, superBurgerLable, jumboBurgerLable, jackpotBurgerLable}) {
    if (l) l->SetActive(false);
  }
  currentStackIndex = 0;
}

void FreeSpinHandler::OnCollectingStarted(int32_t code) {
  PlayGlowAnimation();
  OnNewIngredientCollecting.Raise(code);
}

void FreeSpinHandler::OnCollected(int32_t code) {
  // Raised first, so that a listener can still choose the slot before AnimateIngredient reads
  // newIngredient.
  OnNewIngredientCollected.Raise(code);
  AnimateIngredient();
}

void FreeSpinHandler::SetNextIngredient(engine::Image* slot, bool isTopBun) {
  newIngredient = slot;
  _isCurrentIngredientTopBun = isTopBun;
}

// Without a slot, onComplete runs at once, so a caller waiting for it is not held up. Otherwise it
// runs after the 0.5 s flight, provided the handler still exists.
void FreeSpinHandler::AnimateIngredient(std::function<void()> onComplete) {
  engine::Image* slot = newIngredient;
  if (!slot) {
    if (onComplete) onComplete();
    return;
  }
  const auto index = static_cast<size_t>(std::find(stackSlots.begin(), stackSlots.end(), slot) -
                                         stackSlots.begin());
  // Without an entry in stackPositions the goal is the slot's present position, which is why it is
  // read before the slot is moved to ingredientInitPos.
  const Vec2 place =
      index < stackPositions.size() ? stackPositions[index] : slot->Owner()->Position();
  // Copied because SetNextIngredient may change the member for another slot while this one is
  // still in flight.
  const bool topBun = _isCurrentIngredientTopBun;
  slot->Owner()->SetActive(true);
  slot->Owner()->SetPosition(ingredientInitPos);
  if (!topBun) SlotEngine::ThemeAudio::PlayOneShot(kExtraReelSound, "Ingredient Collected");
  engine::Ptr<FreeSpinHandler> self(this);
  Tween::LocalMove(slot->Owner(), place, 0.5f)
      ->SetLink(slot->Owner())
      ->OnComplete([self, topBun, onComplete] {
        if (!self) return;
        if (!topBun) {
          const auto i = static_cast<size_t>(self->currentStackIndex);
          if (i < self->burgerStackHighlighterOnImages.size() &&
              self->burgerStackHighlighterOnImages[i]) {
            self->burgerStackHighlighterOnImages[i]->Owner()->SetActive(true);
          }
          // The index counts from 0 and is raised only afterwards, so 3 means that the 4th
          // ingredient has just landed, 5 the 6th and 7 the 8th. The top bun is not counted.
          if (self->currentStackIndex == 3) {
            self->BobLable(self->classicBurgerLable);
            SlotEngine::ThemeAudio::PlayOneShot(kExtraReelSound, "Feature Classic Burger");
          } else if (self->currentStackIndex == 5) {
            self->BobLable(self->superBurgerLable);
            SlotEngine::ThemeAudio::PlayOneShot(kExtraReelSound, "Feature Super Burger");
          } else if (self->currentStackIndex == 7) {
            self->BobLable(self->jumboBurgerLable);
            SlotEngine::ThemeAudio::PlayOneShot(kExtraReelSound, "Feature Jumbo Burger");
          }
          ++self->currentStackIndex;
        }
        if (onComplete) onComplete();
      });
}

// Shows a stack already collected, with no flight or sound. With a count of 5 and enough slots,
// slots 1 to 5 and highlighters 0 to 4 appear with the classic label, and currentStackIndex
// becomes 5, so the next landing is the 6th and brings the super label. The loop stops before the
// last slot, the top bun's. Sprites are not set here.
void FreeSpinHandler::ShowCollected(int32_t count, bool withFries) {
  for (int32_t k = 1; k <= count && static_cast<size_t>(k) + 1 < stackSlots.size(); ++k) {
    engine::Image* slot = stackSlots[k];
    if (!slot) continue;
    slot->Owner()->SetActive(true);
    if (static_cast<size_t>(k) < stackPositions.size())
      slot->Owner()->SetPosition(stackPositions[k]);
  }
  for (int32_t i = 0; i < count && static_cast<size_t>(i) < burgerStackHighlighterOnImages.size();
       ++i) {
    if (burgerStackHighlighterOnImages[i])
      burgerStackHighlighterOnImages[i]->Owner()->SetActive(true);
  }
  // The labels of the 4th, 6th and 8th ingredient.
  const std::pair<int32_t, GKFreeSpinBurgerLable*> lables[] = {
      {4, classicBurgerLable}, {6, superBurgerLable}, {8, jumboBurgerLable}};
  for (const auto& [at, lable] : lables) {
    if (lable && count >= at) lable->SetActive(true);
  }
  currentStackIndex = count;
  if (withFries && fries) {
    fries->SetActive(true);
    fries->SetPosition(jackpotFriesDesirePos);
    // The last highlighter stands for the fries, as in CollectJackpotFries.
    if (!burgerStackHighlighterOnImages.empty() && burgerStackHighlighterOnImages.back())
      burgerStackHighlighterOnImages.back()->Owner()->SetActive(true);
  }
}

void FreeSpinHandler::BobLable(GKFreeSpinBurgerLable* lable) {
  if (!lable) return;
  lable->SetActive(true);
  engine::SceneObject* o = lable->Owner();
  // Read as the bob starts: the label moves 9 pixels (0.3 x 30), waits 1 s and returns to this
  // place.
  const Vec2 rest = o->Position();
  auto bob = Tween::Sequence();
  bob->Append(Tween::LocalMove(o, Vec2{rest.x, rest.y - 0.3f * kUnit}, 0.5f))
      ->AppendInterval(1.0f)
      ->Append(Tween::LocalMove(o, rest, 0.5f));
  bob->SetLink(o);
}

void FreeSpinHandler::CollectJackpotFries(std::function<void()> onComplete) {
  if (!fries) {
    if (onComplete) onComplete();
    return;
  }
  fries->SetActive(true);
  fries->SetPosition(friesInitPos_);
  SlotEngine::ThemeAudio::PlayOneShot(kExtraReelSound, "Ingredient Collected Jackpot");
  engine::Ptr<FreeSpinHandler> self(this);
  engine::SceneObject* f = fries;
  auto move = Tween::Sequence();
  // The fries go across at their starting height, pause, then move to their final height: 0.3 +
  // 0.1 + 0.25 = 0.65 s.
  move->Append(Tween::LocalMove(f, Vec2{jackpotFriesDesirePos.x, friesInitPos_.y}, 0.3f))
      ->AppendInterval(0.1f)
      ->Append(Tween::LocalMove(f, jackpotFriesDesirePos, 0.25f))
      ->AppendCallback([self, onComplete] {
        // Called whether or not the handler still exists. The handler is tested only afterwards,
        // so the test also covers a handler removed by onComplete itself.
        if (onComplete) onComplete();
        if (self && !self->burgerStackHighlighterOnImages.empty() &&
            self->burgerStackHighlighterOnImages.back()) {
          self->burgerStackHighlighterOnImages.back()->Owner()->SetActive(true);
        }
      });
  move->SetLink(f);
}

void FreeSpinHandler::AnimateBurgerStack() {
  if (!stackParent) return;
  engine::SceneObject* s = stackParent;
  const Vec2 rest = s->Position();
  auto show = Tween::Sequence();
  // A joined tween runs beside the move before it, so the steps take 0.5, 0.2, 1.0 and 0.5 s, 2.2
  // s in all. The stack ends at burgerStackPopUpPos and stays there until OnDisable restores it.
  show->Append(Tween::LocalMove(s, Vec2{rest.x, rest.y - 2 * kUnit}, 0.4f))
      ->Join(Tween::Scale(s, Vec2{0.9f, 1}, 0.5f))
      ->AppendInterval(0.2f)
      ->Append(Tween::LocalMove(s, rest, 1.0f)->SetEase(Ease::OutBounce))
      ->Join(Tween::Scale(s, Vec2{1, 1}, 0.5f))
      ->Append(Tween::LocalJump(s, burgerStackPopUpPos, 1 * kUnit, 1, 0.5f));
  show->SetLink(s);
  if (plate) Fade(plate, 1, 0.1f);
}

void FreeSpinHandler::PlayGlowAnimation() {
  SlotEngine::ThemeAudio::PlayOneShot(kExtraReelSound, "Filling Wild");
  if (!extraReelGlow) return;
  engine::Image* g = extraReelGlow;
  // A pulse left from the previous ingredient would write the same alpha, so it ends first. The
  // sequence below is targeted at the image so that this call can find it.
  engine::Tweens::Kill(g);
  g->SetAlpha(0);
  auto pulse = Tween::Sequence();
  // After 0.5 s, six yoyo legs of 0.23 s make three flashes from 0 to 1 and back, 1.38 s together.
  pulse->AppendInterval(0.5f)
      ->Append(Fade(g, 1, 0.23f)->SetLoops(6, engine::LoopType::Yoyo))
      ->AppendInterval(0.6f)
      ->Append(Fade(g, 0, 0.3f));
  pulse->SetLink(g)->SetTarget(g);
}

}  // namespace Game::GK
