#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Vec2.h"
#include "game/frame/Singleton.h"

namespace engine {
class Image;
class SceneObject;
}  // namespace engine

namespace Game::GK {

class GKFreeSpinBurgerLable;

// The burger stack of GrillKing's free spins: its opening when the free-spin area shows, the
// ingredient flying onto the stack, the fries, the stack's final bounce, and the glow of the
// extra reel while an ingredient is collected.
class FreeSpinHandler : public Utility::Singleton<FreeSpinHandler> {
 public:
  static inline engine::Event<int32_t> OnNewIngredientCollecting;
  static inline engine::Event<int32_t> OnNewIngredientCollected;

  std::vector<engine::Image*> stackSlots;          // the burger's sprite slots, bottom bun first
  engine::SceneObject* freeSpinLayout = nullptr;   // widens from x scale 0
  engine::SceneObject* extraReelLayout = nullptr;  // the extra reel's side, widening with it
  engine::SceneObject* spinCounter = nullptr;
  engine::SceneObject* burgerBase = nullptr;  // the plate area, moves into place
  engine::SceneObject* bunBase = nullptr;
  engine::SceneObject* stackParent = nullptr;  // holds the stack slots
  engine::SceneObject* fries = nullptr;
  engine::Image* plate = nullptr;
  engine::Image* glow = nullptr;           // behind the stack
  engine::Image* extraReelGlow = nullptr;  // over the extra reel's cell
  engine::Vec2 burgerBaseDesirePos{};
  engine::Vec2 jackpotFriesDesirePos{};
  engine::Vec2 ingredientInitPos{};
  engine::Vec2 burgerStackPopUpPos{};
  std::vector<engine::Vec2> stackPositions;  // rest position of each stack slot
  GKFreeSpinBurgerLable* classicBurgerLable = nullptr;
  GKFreeSpinBurgerLable* superBurgerLable = nullptr;
  GKFreeSpinBurgerLable* jumboBurgerLable = nullptr;
  GKFreeSpinBurgerLable* jackpotBurgerLable = nullptr;
  std::vector<engine::Image*> burgerStackHighlighterOnImages;
  engine::Image* newIngredient = nullptr;
  int32_t currentStackIndex = 0;
  bool _isCurrentIngredientTopBun = false;

  // The slot that AnimateIngredient moves next.
  void SetNextIngredient(engine::Image* slot, bool isTopBun);
  // Flies the next slot from ingredientInitPos to its place; `onComplete` on arrival.
  void AnimateIngredient(std::function<void()> onComplete = {});
  // The fries join the stack; `onComplete` when they have landed.
  void CollectJackpotFries(std::function<void()> onComplete);
  // The finished burger rises, lands with a bounce and jumps to its popup place.
  void AnimateBurgerStack();
  // The extra reel's collect glow.
  void PlayGlowAnimation();
  // A run taken up again: the first `count` ingredient slots stand in their places with their
  // markers and burger labels, and the fries on the plate when `fries`, as the run's flights
  // left them, without flying them in again.
  void ShowCollected(int32_t count, bool fries);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnCollectingStarted(int32_t code);
  void OnCollected(int32_t code);
  void BobLable(GKFreeSpinBurgerLable* lable);

  engine::Vec2 burgerBaseInitPos_{};
  engine::Vec2 friesInitPos_{};
  engine::Vec2 stackParentInitPos_{};
  bool positionsKept_ = false;
};

}  // namespace Game::GK
