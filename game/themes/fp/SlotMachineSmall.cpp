/*
 * Rolls a column of picture cells and turns the result into a mystery option of the selection
 * popup. StartRolling claims the popup's choice, starts the motion and schedules StopSpin;
 * OnUpdate moves the cells in between. StopSpin draws the outcome, stores it in the popup's
 * selectedIndex, eases the cells home and then has the popup close. The motion and the landing
 * both measure from the rest heights recorded before the roll.
 */
#include "game/themes/fp/SlotMachineSmall.h"

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Assets.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/slot_engine/ThemeAudio.h"
#include "game/themes/fp/SelectionPopupManager.h"

namespace Game::FP {

namespace {
void ShowSprite(engine::Image* image, const std::string& name) {
  if (image && engine::Assets::HasSprite(name)) image->SetSprite(engine::Assets::LoadSprite(name));
}
}  // namespace

void SlotMachineSmall::OnStart() {
  RecordRestHeights();
  // Cell k starts on option k's face.
  for (size_t k = 0; k < reelIcons.size() && !reelSetupIcons.empty(); ++k)
    ShowFace(k, static_cast<int>(k % reelSetupIcons.size()));
}

void SlotMachineSmall::OnEnable() {
  // A new opening of the popup shows no outcome yet.
  if (!spinning_ && outcomeGlow) outcomeGlow->SetActive(false);
}

// The picture index wraps round reelSetupIcons, which must not be empty because of the modulo. The
// label index does not wrap: a pick beyond optionLabels leaves the old text.
void SlotMachineSmall::ShowFace(size_t k, int pick) {
  if (k >= reelIcons.size() || pick < 0) return;
  ShowSprite(reelIcons[k], reelSetupIcons[static_cast<size_t>(pick) % reelSetupIcons.size()]);
  if (k < reelLabels.size() && reelLabels[k] && static_cast<size_t>(pick) < optionLabels.size())
    reelLabels[k]->SetText(optionLabels[static_cast<size_t>(pick)]);
}

void SlotMachineSmall::RecordRestHeights() {
  defaultPosY.clear();
  for (size_t k = 0; k < reelIcons.size(); ++k) defaultPosY.push_back(CellY(k));
}

float SlotMachineSmall::CellY(size_t k) const {
  return reelIcons[k]->Owner()->Position().y;
}

void SlotMachineSmall::SetCellY(size_t k, float y) {
  engine::SceneObject* o = reelIcons[k]->Owner();
  o->SetPosition({o->Position().x, y});
}

void SlotMachineSmall::StartRolling() {
  // The roll needs at least one cell and one face: OnUpdate reads defaultPosY.front(), and
  // ShowFace divides by the face count.
  if (spinning_ || reelIcons.empty() || reelSetupIcons.empty()) return;
  auto* popup = SelectionPopupManager::Instance();
  if (popup && !popup->TryChoose()) return;  // an option was chosen already
  SlotEngine::ThemeAudio::PlayOneShot("Reel Sound source", "Free Spin Mystery", "FP sounds");
  // Must precede the first movement, or the cells would come to rest at displaced heights.
  RecordRestHeights();
  if (popup) popup->SetBlockerState(true);
  StartSpin();
  Invoke("StopSpin", 3.0, [this] { StopSpin(); });
}

void SlotMachineSmall::StartSpin() {
  spinning_ = true;
  started_ = true;
  tempIndex = 0;
  // Sized to the cells here, since OnUpdate indexes it by cell.
  travelled_.assign(reelIcons.size(), 0);
  if (highlighter) highlighter->SetActive(true);
  if (outcomeGlow) outcomeGlow->SetActive(false);
  if (startButton) startButton->SetInteractable(false);
}

void SlotMachineSmall::OnUpdate() {
  if (!spinning_) return;
  const float step = spinSpeed * engine::Time::DeltaTime();
  const float loop = margineY * static_cast<float>(reelIcons.size());
  for (size_t k = 0; k < reelIcons.size(); ++k) {
    // Cell k (from 1) first slides down k pitches, then loops from the top rest height.
    const float first = margineY * static_cast<float>(k + 1);
    travelled_[k] += step;
    if (travelled_[k] <= first) {
      SetCellY(k, defaultPosY[k] + travelled_[k]);
      continue;
    }
    tempIndex = static_cast<int>(k);
    float into = travelled_[k] - first;
    // For a pitch of 100 and three cells, the top cell has first = 100 and loop = 300. A travel of
    // 450 gives into = 350, so the travel becomes 150 and the cell sits 50 below the top rest
    // height. fmod also copes with a long frame that spans several loops.
    if (into >= loop) {
      travelled_[k] = first + std::fmod(into, loop);
      into = travelled_[k] - first;
    }
    const float y = defaultPosY.front() + into;
    // Within a pass y only grows while the speed is positive, so a smaller y means the cell jumped
    // back to the top.
    if (y < CellY(k)) {  // wrapped: a new pass shows a new picture
      ShowFace(k, engine::Random::Range(0, static_cast<int>(reelSetupIcons.size())));
    }
    SetCellY(k, y);
  }
}

void SlotMachineSmall::StopSpin() {
  spinning_ = false;
  auto* popup = SelectionPopupManager::Instance();
  const size_t n = reelIcons.size();
  for (size_t k = 0; k < n; ++k) {
    // With four cells this is k = 2; a lone cell shows the outcome itself.
    if (k + 2 == n || n < 2) {
      // The outcome shows on the cell next to the last.
      const int faces = static_cast<int>(reelSetupIcons.size());
      // A cheat outside the faces falls back to a random draw.
      lastOutcome_ = cheatOutcome >= 0 && cheatOutcome < faces ? cheatOutcome
                                                               : engine::Random::Range(0, faces);
      cheatOutcome = -1;
      // Mystery options are numbered after the fixed ones: with three banners, outcome 1 is
      // reported as option 4.
      if (popup)
        popup->selectedIndex = static_cast<int32_t>(popup->elementList.size()) + lastOutcome_;
      ShowFace(k, lastOutcome_);
      if (outcomeGlow) outcomeGlow->SetActive(true);
    }
    // One rest position higher (the top cell at its own), then eased home.
    const float from = k > 0 ? defaultPosY[k - 1] : defaultPosY[k];
    // The cell is placed before the tween is made, so the ease covers the last stretch down to its
    // rest height.
    SetCellY(k, from);
    engine::SceneObject* cell = reelIcons[k]->Owner();
    engine::Tween::LocalMove(cell, {cell->Position().x, defaultPosY[k]}, 0.5f)
        ->SetEase(engine::Ease::OutBack)
        ->SetLink(cell)
        ->OnComplete([this] {
          if (highlighter) highlighter->SetActive(false);
          // Usable again only for the popup's next opening.
          auto* p = SelectionPopupManager::Instance();
          // Choosing() holds until HidePopup's delayed step has run, so with a popup present the
          // button stays disabled here; without one it is usable at once.
          if (startButton) startButton->SetInteractable(!p || !p->Choosing());
        });
  }
  // Waits out the 0.5 s landing. HidePopup adds its own 3 s, so the choice is reported about 3.5 s
  // after the stop.
  Invoke("HidePopup", 0.5, [] {
    if (auto* p = SelectionPopupManager::Instance()) p->HidePopup();
  });
}

void SlotMachineSmall::OnDisable() {
  // Leaving in mid-roll settles the outcome at once and clears spinning_, so a later StartRolling
  // is not refused as still spinning.
  if (spinning_) StopSpinOnExit();
}

void SlotMachineSmall::StopSpinOnExit() {
  // Drops the scheduled stop first, so that one roll draws one outcome.
  CancelInvoke("StopSpin");
  StopSpin();
}

}  // namespace Game::FP
