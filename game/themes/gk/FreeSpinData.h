#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/math/BurgerFeature.h"
#include "game/slot_engine/data/GKFreeSpinSettings.h"
#include "game/slot_engine/data/GrillKingSymbols.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace Game::GK {

// The highlight picture of one ingredient code.
struct IngredientHighLight {
  SlotEngine::KingGrillSymbolCode code{};
  std::string sprite;
};

// GrillKing's free-spin run as the scene shows it: the run's rules (game/math's BurgerFeature:
// spins left, ingredients, rewards, fries) with the counter, the burger stack's sprite slots,
// their highlights and the banner.
class FreeSpinData {
 public:
  engine::Text* freeSpinCountText = nullptr;
  // Slot 0 the bottom bun, slot k the k-th ingredient, the last slot holding the top bun.
  std::vector<engine::Image*> ingrediants;
  std::vector<engine::Image*> ingredientHighlightSpriteRenderers;  // one per stack slot
  std::vector<IngredientHighLight> ingredientHighlightSprites;
  std::string topBunHighlightSprite;
  std::string bottomBunHighlightSprite;
  engine::Text* skeleton = nullptr;  // the free-spin banner
  int32_t totalGCEarned = 0;         // zeroed at each run start, not read

  // Takes the editor settings; throws std::invalid_argument for rewards the run cannot use.
  void Configure(const SlotEngine::GKFreeSpinSettings& settings);
  bool IsConfigured() const { return burger_.has_value(); }

  // The run's rules (set by Configure).
  Game::Math::BurgerFeature& Burger() { return *burger_; }
  const Game::Math::BurgerFeature& Burger() const { return *burger_; }

  int32_t totalItemCount() const { return burger_ ? burger_->totalItemCount : 0; }
  int32_t freeSpinLeft() const { return burger_ ? burger_->freeSpinLeft : 0; }
  bool isJackpotFriesAvailable() const { return burger_ && burger_->isJackpotFriesAvailable; }
  int32_t current_WildX() const { return burger_ ? burger_->current_WildX : 1; }
  std::vector<int32_t> itemscollected() const;

  // A new run: 10 spins, nothing collected, no fries; the stack shows the bottom bun only and
  // the banner plays its opening.
  void ResetData();
  // The counter text shows the spins left.
  void SetFreeSpinUI();
  // The reward earned by the collected count, or null.
  const Game::Math::CollectBurgerItemRewardData* GetReward() const;
  // True while more free spins are left than ingredients are missing.
  bool IsJackpotFriesEnabled() const { return burger_ && burger_->IsJackpotFriesEnabled(); }
  // Puts the top bun on the slot above the last ingredient; `onSlotReady` gets that slot.
  void CoverBurgerWithTopBun(bool isJackpotWin,
                             const std::function<void(engine::Image*)>& onSlotReady);
  // Every slot highlight shows and pulses, the buns with their own highlight pictures.
  void HighlightIngredient();
  // Stack slot [count] shows `sprite` and highlight [count] the code's highlight picture; returns
  // that slot.
  engine::Image* SetSprite(const std::string& sprite, SlotEngine::KingGrillSymbolCode code);
  // The same for stack slot [index] (the index-th ingredient).
  engine::Image* SetSpriteAt(size_t index, const std::string& sprite,
                             SlotEngine::KingGrillSymbolCode code);
  void IncreaseFreeSpinCount(int32_t n);
  // The banner's text for the run's wild value.
  void PlayBanner(const std::string& animation);

 private:
  std::optional<Game::Math::BurgerFeature> burger_;
};

}  // namespace Game::GK
