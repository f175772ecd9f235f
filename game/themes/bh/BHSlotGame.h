#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "game/frame/constants/GameResult.h"
#include "game/frame/constants/GameStatus.h"
#include "game/math/BHSpecialSymbolChain.h"
#include "game/math/LineResult.h"
#include "game/math/SpinEvaluator.h"
#include "game/slot_engine/BaseSlotGame.h"
#include "game/slot_engine/data/BrewHaulSymbols.h"
#include "game/slot_engine/data/PayLineResult.h"
#include "game/slot_engine/data/PaylineEnum.h"
#include "game/themes/bh/BHScriptable.h"
#include "game/themes/common/ThemePayout.h"

namespace engine {
class SceneObject;
}

namespace Game::SlotEngine {
class ReelIconController;
}

namespace Game::Themes {
class ThemeWinPresentation;
}

namespace Game::BH {

class BHHudAnimator;
class JackpotTubeController;

// BrewHaul's game: the base spin over its strips (no replacement), the scatter paid like a line,
// and free spins in which the _1_SPIN, LEVEL_UP and WILD symbols act on the beer meter before
// each grid is paid. The coin rules are game/math's; this class adds the flow, the sounds, the
// animations and the wallet, analytics and achievement calls.
class BHSlotGame : public SlotEngine::BaseSlotGame {
 public:
  using Code = SlotEngine::BHSymbolCode;
  using Result = SlotEngine::PayLineResult<Code>;

  BHSlotGame();
  ~BHSlotGame() override;

  BHScriptable bhScriptableMainData;
  std::vector<SlotEngine::PaylineEnum<Code>> paylineEnums;
  std::vector<Result> spinResults;
  std::optional<Result> scatterResult;
  std::vector<std::vector<Code>> stopPaylineAt;  // the developer's forced grid, rows from the top
  int32_t totalWonCoin = 0;
  SlotEngine::SlotGrid currentIcons;
  int32_t currentPayline = 0;
  std::optional<Result> wildResult;
  JackpotTubeController* jackpotTubeController = nullptr;
  std::vector<SlotEngine::ReelIconController*> currentSpecialIcons;
  engine::SceneObject* freeSpinLayout = nullptr;
  BHHudAnimator* bHHudAnimator = nullptr;

  // A win cell to animate: the cell, its symbol's name, seconds (-1: until stopped).
  static inline engine::Event<SlotEngine::ReelIconController*, SlotEngine::BHSymbolName, float>
      OnPayLineFound;
  // A special symbol's cell to animate in free spins, after `delay` seconds.
  static inline engine::Event<SlotEngine::ReelIconController*, float, int32_t>
      OnGotFreeSpinModeSpecialSymbol;
  // A special symbol's effect has reached the meter: its cell may return.
  static inline engine::Event<SlotEngine::ReelIconController*, int32_t>
      OnParticleAnimationCompleted;

  // Sets the data (before the scene starts the game); builds the evaluation over it.
  void SetData(BHScriptable data);
  bool HasData() const { return math_ != nullptr; }

  void StartSpin() override;
  void OnSpinCompleted(const SlotEngine::SlotGrid& grid) override;
  const Game::Math::SpinEvaluator* SpinMath() const override;
  bool CyclePayAmount() override;
  int32_t SetMaxPay() override;
  bool VerifyPayAmount() override;
  void OnFreeSpinUnlocked() override;
  void CloseFreeSpin() override;
  void ResetSlot() override;
  bool ValidateCurrentGC() override;

  // Evaluates a stopped grid into line wins and the scatter result, then pays them.
  void CalCulateBaseSpinResult(const SlotEngine::SlotGrid& grid);
  // Pays the current results.
  void Calculatepayout();
  // A special symbol's return animation has completed: the chain moves on once per step.
  void Calculatepayout(int32_t code);
  // Picks the win tier's show for totalWonCoin, then presents the wins.
  void CheckForWins();
  // Forces stopPaylineAt onto the reels.
  void AssignCheatSymbols();
  // Forces `codes` (rows from the top) onto the reels for the next stop.
  void ForceGrid(const std::vector<std::vector<Code>>& codes);

  // The three steps before a free-spin grid is paid.
  void CheckforFreeSpinIncreament();
  void CheckforLevelUpSymbols();
  void CheckWildSymbolFillTheBeer();
  // Whether the grid holds `code`; its cells go to currentSpecialIcons.
  bool FindSymbolResultData(Code code);
  // The meter has the effect of `code`: its cells return.
  void ResetIcons(int32_t code);
  void ShowFreeSpinEndedPopUp();
  void ShowFreeSpinResult(int64_t earnedGC);
  void BackToBaseSpin();

  // Whether this scene starts by resuming a free-spin run left in play (a crash, or the player
  // went back to the lobby): the scene then shows no intro.
  bool HasRunToResume() const { return payout_.PendingRun().has_value(); }

  // The step the special-symbol chain is at.
  Game::Math::BHSpecialSymbolChain::Step ChainStep() const { return chain_.Current(); }
  // The shown free spins left (the meter's count).
  int32_t FreeSpinsLeft() const;
  // The win presentation on the game's object.
  Themes::ThemeWinPresentation* Presentation() const { return present_; }

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnStart() override;
  void OnDisable() override;

 private:
  struct MathData;

  void SetUpSlot();
  std::vector<std::vector<SlotEngine::ReelIconData>> GetReelSetupData(
      const SlotEngine::GenericReelSetupScriptable<Code>& strips) const;
  void CheckFor5OfKind();
  void LookForScatterSymbols();
  void OnScatterFoundDuringBaseGame();
  void AnimateScatterOnReelStop(const std::vector<SlotEngine::ReelIconController*>& cells);
  SlotEngine::BHSymbolName GetSymbolName(Code code) const;
  void RunStep(Game::Math::BHSpecialSymbolChain::Step step);
  // The meter and `won`, the run's line wins including the spin being paid, go to the journal.
  void SaveRun(int64_t won);
  // The free spin in play drew `grid`: its codes go to the journal at once.
  void SaveDraw(const SlotEngine::SlotGrid& grid);
  // The grid `drawn` holds when it fits these reels and every code is a BrewHaul symbol.
  std::optional<std::vector<std::vector<Code>>> ReplayableDraw(const std::string& drawn) const;
  // Continues `run` from its saved state, its first free spin on the stops `run.drawn` holds,
  // or replays its unlock when it has no state (or one that cannot be read).
  void ResumeRun(const Modules::User::FreeSpinRun& run);
  // The free-spin layout and banner on, the free-spin flag set.
  void EnterRunLayout();
  void StartSpecialStep(Code code);

  // The win presentation (the shared themed one, configured for BrewHaul).
  void AnimateSymbol();
  void StopAnimatingSymbol();
  void OnAnimationCompletedHandler();
  void SetUpPresentation();

  std::unique_ptr<MathData> math_;
  std::array<Game::Math::LineResult, Game::Math::SpinEvaluator::kMaxResults> mathResults_{};
  Game::Math::BHSpecialSymbolChain chain_{SlotEngine::ToInt(Code::_1_SPIN),
                                          SlotEngine::ToInt(Code::LEVEL_UP),
                                          SlotEngine::ToInt(Code::WILD)};
  Themes::ThemeWinPresentation* present_ = nullptr;
  // The stops a resumed run's first free spin lands on: those it drew before it was cut short.
  std::optional<std::vector<std::vector<Code>>> replayDraw_;
  Themes::ThemePayout payout_{*this, GlobalConstants::SlotType::BrewHaul};
};

}  // namespace Game::BH
