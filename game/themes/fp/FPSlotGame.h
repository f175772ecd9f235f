#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "game/frame/constants/GameResult.h"
#include "game/frame/constants/GameStatus.h"
#include "game/math/FPFreeSpinState.h"
#include "game/math/LineResult.h"
#include "game/math/SpinEvaluator.h"
#include "game/slot_engine/BaseSlotGame.h"
#include "game/slot_engine/data/PaylineEnum.h"
#include "game/themes/common/ThemePayout.h"
#include "game/themes/fp/FiestaParadeScriptable.h"

namespace engine {
class CanvasGroup;
class SceneObject;
class Text;
}  // namespace engine

namespace Game::UI {
class PopupHandler;
}

namespace Game::Themes {
class ThemeWinPresentation;
}

namespace Game::FP {

class FeatherAnimationController;
class SelectionPopupManager;

// FiestaParade's game: builds the strips from its data, draws the replacements, charges the
// bet, pays the grid through the slot math, picks the win tier, presents the wins, and runs the
// free-spin feature (unlocked popup, option choice with the mystery mini-slot, all-wins
// multiplier, retrigger, 1000-spin cap, end popup).
class FPSlotGame : public SlotEngine::BaseSlotGame {
 public:
  using FP = SlotEngine::FiestaParadeSymbolCode;
  using FPName = SlotEngine::FiestaParadeSymbolName;
  using Result = SlotEngine::PayLineResult<FP>;

  FiestaParadeScriptable fpScriptableMainData;
  std::vector<SlotEngine::PaylineEnum<FP>> paylineEnums;
  std::vector<Result> spinResults;
  std::optional<Result> scatterResult;
  std::vector<std::vector<FP>> stopPaylineAt;  // developer-forced rows, top first
  int32_t totalWonCoin = 0;
  SlotEngine::SlotGrid currentIcons;
  // freeSpinLeft, currentFreespinStack, currentMultiplier, the cap's count and the run total.
  Game::Math::FPFreeSpinState freeSpin;
  std::map<FP, FP> symbolsToReplace;

  engine::SceneObject* freeSpinAllWinsUI = nullptr;
  engine::Text* allWinsText = nullptr;
  SelectionPopupManager* selectionPopup = nullptr;
  ::Game::UI::PopupHandler* freespinRecivedPopUP = nullptr;
  ::Game::UI::PopupHandler* freespinEndedPopUP = nullptr;
  ::Game::UI::PopupHandler* freeSpinUnlockedPopUp = nullptr;
  FeatherAnimationController* featherAnimationController = nullptr;

  // The theme's reel animators play `name`'s win animation on the cell for `seconds` (-1: until
  // stopped).
  static inline engine::Event<SlotEngine::ReelIconController*, FPName, float> OnPayLineFound;

  // Reads the theme data; false (and an error line) when it is missing or bad.
  bool LoadData();
  // The win presentation this game hands its wins to.
  Themes::ThemeWinPresentation* Presentation() const { return presentation_; }

  void StartSpin() override;
  const Game::Math::SpinEvaluator* SpinMath() const override {
    return evaluator_ ? &*evaluator_ : nullptr;
  }
  void OnSpinCompleted(const SlotEngine::SlotGrid& grid) override;
  bool CyclePayAmount() override;
  int32_t SetMaxPay() override;
  bool VerifyPayAmount() override;
  bool ValidateCurrentGC() override;

  // Evaluates a stopped grid into spinResults and pays it.
  void CalCulateBaseSpinResult(const SlotEngine::SlotGrid& grid);
  // Pays spinResults.
  void Calculatepayout();
  // Forces stopPaylineAt onto the next stop.
  void AssignCheatSymbols();
  // The cell record of `code` from the symbol table (replaceable cells keep `original`).
  SlotEngine::ReelIconData IconOf(FP code, bool replaceable, FP original) const;
  SlotEngine::ReelIconData IconOf(FP code) const { return IconOf(code, false, code); }
  // Starts the free-spin run with option `index` (the selection popup's answer).
  void OnFreeSpinUnlocked(int32_t index);
  // The scene opened with a free-spin run of this slot in play, which it resumes (a crash cut
  // it short, or the player left it); the intro stays away then.
  bool ResumesRunOnEntry() const { return runOnEntry_; }

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnStart() override;
  void OnDisable() override;

 private:
  std::vector<std::vector<SlotEngine::ReelIconData>> GetReelSetupData(
      const SlotEngine::FPReelSetupScriptable& strips, const std::map<FP, FP>& replacement);
  std::map<FP, FP> ChooseCodeToReplace();
  std::map<FP, FP> ChooseCodeToReplaceFreeSpin();
  std::vector<std::vector<SlotEngine::ReelIconData>> GetFreeSpinReelSetupData();
  void CheckFor5OfKind();
  void CheckForWins();
  void AnimateSymbol();
  void CheckForFullGirlAnimation();
  void LookForScatterSymbols();
  void OnScatterFoundDuringBaseGame();
  void AnimateScatterOnReelStop(const std::vector<SlotEngine::ReelIconController*>& cells);
  FPName GetSymbolName(FP code) const;
  void BackToBaseSpin();
  void ShowFreeSpinEndedPopUp();
  void ShowFreeSpinUnlockedPopUP();
  void ShowSelectionPopUp();
  void UpdateAllWinsText(int32_t index);
  void FreeSpinRecieved();
  void EndFreeSpins();
  const SlotEngine::FPFreeReelSetupVsSymbolWeightData& FreeSpinOption() const;
  // The run's reels, counter, multiplier and scenery once its state is set.
  void BeginRun();
  // The run's state after the spin in play (a retrigger's spins included) goes to the journal,
  // with that spin's win.
  void SaveRun();
  // What the free spin in play drew goes to the journal before it shows.
  void SaveDraw();
  // The grid a saved draw stands for; nothing when it does not fit these reels and symbols.
  std::optional<SlotEngine::SlotGrid> DrawnGridOf(const std::string& drawn) const;
  // Continues the run the journal holds for this slot.
  void ResumeRun();
  void ConfigurePresentation();

  Themes::ThemeWinPresentation* presentation_ = nullptr;
  std::optional<Game::Math::SymbolTable> symbols_;
  std::optional<Game::Math::PayTable> pays_;
  std::optional<Game::Math::SpinEvaluator> evaluator_;
  std::vector<Game::Math::LineResult> mathResults_;
  Themes::ThemePayout payout_{*this, GlobalConstants::SlotType::FiestaParade};
  int32_t runReplacement_ = -1;  // what the run's strips drew for the option's placeholder
  bool retriggering_ = false;    // the retrigger's spin is being paid; its 10 spins follow
  bool runOnEntry_ = false;
  // The stops the resumed run's spin in play had drawn: its replay lands on them.
  std::optional<SlotEngine::SlotGrid> replayDraw_;
};

}  // namespace Game::FP
