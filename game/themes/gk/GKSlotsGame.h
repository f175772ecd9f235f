#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "game/frame/constants/GameResult.h"
#include "game/frame/constants/GameStatus.h"
#include "game/math/ExtraReel.h"
#include "game/math/Grid.h"
#include "game/math/LineResult.h"
#include "game/math/PayTable.h"
#include "game/math/PaylineSet.h"
#include "game/math/ReplacementMap.h"
#include "game/math/SpinEvaluator.h"
#include "game/math/SymbolTable.h"
#include "game/math/WildValueTable.h"
#include "game/slot_engine/BaseSlotGame.h"
#include "game/slot_engine/SlotGrid.h"
#include "game/slot_engine/data/PayLineResult.h"
#include "game/slot_engine/data/PaylineEnum.h"
#include "game/themes/common/ThemePayout.h"
#include "game/themes/gk/FreeSpinData.h"
#include "game/themes/gk/GKDrawnSpin.h"
#include "game/themes/gk/GKRunState.h"
#include "game/themes/gk/GrillKingScriptable.h"

namespace engine {
class SceneObject;
}

namespace Game::Themes {
class ThemeWinPresentation;
}

namespace Game::SlotEngine {
class ReelIconController;
class SlotReelController;
}  // namespace Game::SlotEngine

namespace Game::GK {

// GrillKing's game: a new mystery (PICX) replacement at every spin, lines and the base-game
// scatter paid from the pay table, and free spins in which an extra reel collects burger
// ingredients that turn into wilds, earn rewards and can complete a jackpot burger. The rules
// are game/math's; this class adds the flow, timing, sound and the wallet.
class GKSlotsGame : public SlotEngine::BaseSlotGame {
 public:
  using Code = KingGrillSymbolCode;
  using Result = SlotEngine::PayLineResult<Code>;

  GrillKingScriptable grillKingGameData;
  std::vector<SlotEngine::PaylineEnum<Code>> paylineEnums;
  std::vector<Result> spinResults;
  std::optional<Result> scatterResult;
  std::vector<std::vector<Code>> stopPaylineAt;  // developer grid, rows from the top
  int32_t totalWonCoin = 0;
  SlotEngine::SlotGrid currentIcons;
  Game::Math::ReplacementMap symbolsToReplace;
  int32_t currentPayline = 0;
  std::vector<std::vector<Code>> stopExtraReelAt;  // developer extra-reel symbols, [i][0] in turn
  SlotEngine::SlotReelController* extraReelController = nullptr;
  SlotEngine::SlotGameController* freeSpinController = nullptr;  // the extra grid
  engine::SceneObject* freeSpinSlot = nullptr;
  FreeSpinData freeSpinData;
  bool freeSpincheatMode = true;
  Themes::ThemeWinPresentation* present = nullptr;  // the win presentation beside this game

  // A cell, the symbol's name, seconds (-1: until stopped): the reel animators play the win.
  static inline engine::Event<SlotEngine::ReelIconController*, const std::string&, float>
      OnPayLineFound;

  static constexpr float kFirstFreeSpinDelay = 2.0f;

  GKSlotsGame() { freeSpincheatMode = true; }

  // Configures the win presentation for GrillKing and keeps it.
  void UsePresentation(Themes::ThemeWinPresentation* presentation);
  // Reads the theme's data; false (one error line) when it is missing or bad.
  bool LoadData();

  void StartSpin() override;
  void OnSpinCompleted(const SlotEngine::SlotGrid& grid) override;
  const Game::Math::SpinEvaluator* SpinMath() const override {
    return evaluator_ ? &*evaluator_ : nullptr;
  }
  bool CyclePayAmount() override;
  int32_t SetMaxPay() override;
  bool VerifyPayAmount() override;
  bool ValidateCurrentGC() override;
  void OnFreeSpinUnlocked() override;
  void SetFreeSpinCountUI() override;

  // Evaluates a stopped grid and pays it.
  void CalCulateBaseSpinResult(const SlotEngine::SlotGrid& grid);
  // Pays spinResults.
  void Calculatepayout();
  // Forces stopPaylineAt onto the next stop.
  void AssignCheatSymbols();
  // The extra grid's report: its first row's only cell is the spin's outcome.
  void OnExtraReelSpinComplete(const SlotEngine::SlotGrid& icons);
  // The ingredient's reward (or only its wild) once it has landed on the stack.
  void OnNewIngredianAdded(int32_t code);

  // The strips as cells, with a freshly drawn replacement map.
  std::vector<std::vector<SlotEngine::ReelIconData>> GetReelSetupData(
      const GKReelSetupScriptable& strips);
  // The extra reel's strip as cells, with this moment's fries map.
  std::vector<std::vector<SlotEngine::ReelIconData>> GetReelSetupDataForExtraReel(
      const GKExtraReelScriptable& strips);
  Game::Math::ReplacementMap ChooseCodeToReplace();
  Game::Math::ReplacementMap ChooseCodeToReplaceExtraReel();
  // A symbol name as the symbol table gives it, e.g. "MEAT_PATTY".
  std::string GetSymbolName(Code code) const;

  // A free-spin run of this slot waits in the wallet journal (cut short, or left): the scene
  // takes it up when it starts.
  bool HasRunToResume() const { return payout_.PendingRun().has_value(); }
  // The run as it stands, with `total` as its line wins so far.
  GKRunState RunState(int64_t total) const;

  // The evaluation of the last spin, in the math's terms (what was paid).
  std::span<const Game::Math::LineResult> MathResults() const {
    return {mathResults_.data(), static_cast<size_t>(mathResultCount_)};
  }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnStart() override;

 private:
  // Spin steps. `forced`: the extra reel's cells in view from the top, for a replayed spin.
  void StartExtraReelSpin(const std::vector<int32_t>* forced);
  // Records what the free spin just started drew, before its stops show.
  void SaveDraw() const;
  void CheckFor5OfKind();
  void CheckForWins();
  void LookForScatterSymbols();
  void OnScatterFoundDuringBaseGame();
  void AnimateScatterOnReelStop(const std::vector<SlotEngine::ReelIconController*>& cells);
  // Free-spin steps.
  void HandleExtraReelOutcome(int32_t code);
  void FreeSpinRecieved(const Game::Math::CollectBurgerItemRewardData& reward, int32_t code);
  void IncreaseWildMultiplier(int32_t x, int32_t code);
  void OnWildConvertComplete(int32_t t);
  // The main grid's cells show their (raised) wild values.
  void ShowWildValues() const;
  // The JACKPOT label lights while the jackpot can still be won, and goes grey when not.
  void ShowJackpotLable();
  void OnFreeSpinFinished();
  // Takes up the journal's run: at its bet, from its saved state (the unlock again when it has
  // none), its burger, wilds and totals shown as they were; its spins play on, or its end
  // follows when none are left.
  void ResumeRun(const Modules::User::FreeSpinRun& run);
  // The burger and the wild values of `state` on a fresh run; false for a state no run leaves.
  bool RestoreRun(const GKRunState& state);
  // The stack, the extra reel's faded ingredients, the counters and the grid's wilds of the
  // restored run.
  void ShowRestoredRun();
  // True when `drawn` is a spin these reels and this run can land on (logged when not).
  bool Fits(const GKDrawnSpin& drawn) const;
  // Saves the run after the spin just played (its line wins so far `total`) to the journal.
  void SaveRun(int64_t total) const;
  void ShowFreeSpinEndedPopUp();
  void BackToBaseSpin();
  // Hands the paid wins to the shared presentation.
  void AnimateSymbol();

  SlotEngine::ReelIconData Icon(Code code) const { return grillKingGameData.Icon(code); }
  // An extra-reel cell: faded when the run has collected its ingredient.
  SlotEngine::ReelIconData ExtraCell(Code code) const;
  std::vector<SlotEngine::ReelIconData> ReplacementCells(
      const Game::Math::ReplacementMap& map) const;
  Game::Math::Grid MathGrid(const SlotEngine::SlotGrid& grid) const;

  Game::Math::SymbolTable symbols_;
  Game::Math::PayTable pays_;
  std::optional<Game::Math::PaylineSet> lines_;
  std::optional<Game::Math::SpinEvaluator> evaluator_;
  std::vector<Game::Math::WeightedPlaceholder> placeholders_;
  Game::Math::ExtraReel extraReel_;
  Game::Math::WildValueTable runWilds_;
  std::array<Game::Math::LineResult, Game::Math::SpinEvaluator::kMaxResults> mathResults_{};
  int mathResultCount_ = 0;
  bool loaded_ = false;

  // Free-spin flow.
  std::vector<std::vector<SlotEngine::ReelIconData>> extraStrips_;
  std::optional<Game::Math::Grid> pendingGrid_;  // the grid as the outcome's wild changes leave it
  Game::Math::BurgerFeature::Outcome outcome_;
  std::optional<int32_t> pendingOutcome_;  // an extra-reel report that came before the grid's
  std::optional<GKDrawnSpin> replay_;      // the resumed run's first spin lands on these stops
  bool mainGridReported_ = false;
  bool ingredientSubscribed_ = false;
  // GrillKing reports a win before crediting it.
  Themes::ThemePayout payout_{*this, GlobalConstants::SlotType::GrillKing,
                              Themes::ThemePayout::ReportOrder::ReportFirst};
};

}  // namespace Game::GK
