/*
 * Draws the developer window with Dear ImGui and runs the same kind of actions from text lines.
 * The window is rebuilt on each Draw: its sections read the game's current state, while the
 * members hold the values being edited until a button sends them off. Buttons and text lines share
 * actions_, so what one forces the other can show or clear. Most outcomes end up in status_, which
 * is shown at the top from the next frame on.
 */
#include "app/DevPanel.h"

#include <imgui.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "app/SimulatedReturn.h"
#include "engine/core/Time.h"
#include "engine/core/WallClock.h"
#include "game/backend/PlayFabManager.h"
#include "game/dev/DevCommand.h"
#include "game/progression/DateTimeText.h"
#include "game/slot_engine/BaseSlotGame.h"

using Game::Dev::DevActions;

namespace {

// A combo over `names`; true when the pick changed.
bool Pick(const char* id, int& index, const std::vector<std::string>& names) {
  // With no names there is nothing to index, so `index` is left alone. Otherwise it is in range on
  // return, which callers rely on when they use it as a subscript. Pulling a stale index back to 0
  // does not count as a change.
  if (names.empty()) return false;
  if (index < 0 || index >= static_cast<int>(names.size())) index = 0;
  bool changed = false;
  if (ImGui::BeginCombo(id, names[index].c_str(), ImGuiComboFlags_HeightLarge)) {
    for (int i = 0; i < static_cast<int>(names.size()); ++i) {
      if (ImGui::Selectable(names[i].c_str(), i == index)) {
        index = i;
        changed = true;
      }
    }
    ImGui::EndCombo();
  }
  return changed;
}

}  // namespace

DevPanel::DevPanel() : simulated_(std::make_unique<SimulatedReturn>()) {}
// Defined here, where SimulatedReturn is a complete type, as unique_ptr needs in order to delete
// it.
DevPanel::~DevPanel() = default;

// `error` comes in by reference, so a caller may fill it in the call that makes the first
// argument: it is read here, after the action has run, whatever order the arguments are evaluated
// in.
void DevPanel::Report(bool ok, const std::string& what, const std::string& error) {
  status_ = ok ? what : what + " failed: " + error;
}

// Showing and hiding the panel is handled first and succeeds even with no shown_ callback; it
// leaves status_ and `error` as they were. Other lines go to DevCommand, and their result is both
// returned and shown in the panel.
bool DevPanel::Run(const std::string& line, std::string& error) {
  if (line == "panel off" || line == "panel on") {
    if (shown_) shown_(line == "panel on");
    return true;
  }
  const bool ok = Game::Dev::DevCommand::Run(actions_, line, error);
  Report(ok, "dev " + line, error);
  return ok;
}

void DevPanel::Draw() {
  // The position applies just when ImGui has none remembered for this window, so a panel the user
  // has dragged stays where it was put.
  ImGui::SetNextWindowPos(ImVec2(12, 12), ImGuiCond_FirstUseEver);
  ImGui::Begin("Developer panel (F12)", nullptr, ImGuiWindowFlags_AlwaysAutoResize);
  const std::string slot = DevActions::SlotOnScreen();
  ImGui::Text("On screen: %s", slot.empty() ? "no slot" : slot.c_str());
  if (!status_.empty()) ImGui::TextWrapped("%s", status_.c_str());
  if (ImGui::CollapsingHeader("Outcomes", ImGuiTreeNodeFlags_DefaultOpen)) DrawOutcomes();
  if (ImGui::CollapsingHeader("Player", ImGuiTreeNodeFlags_DefaultOpen)) DrawPlayer();
  if (ImGui::CollapsingHeader("Clock", ImGuiTreeNodeFlags_DefaultOpen)) DrawClock();
  if (ImGui::CollapsingHeader("Watch", ImGuiTreeNodeFlags_DefaultOpen)) DrawWatch();
  // ImGui wants End after Begin whatever Begin returned, even for a collapsed window.
  ImGui::End();
}

void DevPanel::DrawOutcomes() {
  const std::string slot = DevActions::SlotOnScreen();
  if (slot.empty()) {
    ImGui::TextDisabled("Open a slot to force its outcomes.");
    return;
  }
  const std::vector<std::string> names = DevActions::SymbolNames();
  // cells_ holds indexes into this slot's names, which mean nothing for another slot, so a change
  // of slot refills them. Row 1, column 2 starts at 5 + 6 = 11, which wraps to 3 with 8 names.
  // Only the last slot is remembered, so going back to an earlier one also starts afresh.
  if (slot != slot_) {
    slot_ = slot;
    // A mixed grid to start from rather than fifteen of one symbol.
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 5; ++c)
        cells_[r][c] = static_cast<int>((r * 5 + c * 3) % static_cast<int>(names.size()));
  }
  // Every cell as wide as the longest name and the combo's arrow.
  float cellWidth = 0;
  for (const auto& name : names)
    cellWidth = std::max(cellWidth, ImGui::CalcTextSize(name.c_str()).x);
  // A combo's arrow button is a square one frame high, and the text has padding on both sides.
  cellWidth += ImGui::GetFrameHeight() + ImGui::GetStyle().FramePadding.x * 2;
  ImGui::TextUnformatted("Next base grid, cell by cell:");
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 5; ++c) {
      // All fifteen combos share the label "##cell"; the pushed number, 0 to 14, is what keeps
      // their ImGui ids apart.
      ImGui::PushID(r * 5 + c);
      ImGui::SetNextItemWidth(cellWidth);
      Pick("##cell", cells_[r][c], names);
      ImGui::PopID();
      if (c < 4) ImGui::SameLine();
    }
  }
  ImGui::Checkbox("only the next spin", &once_);
  ImGui::SameLine();
  if (ImGui::Button("Force grid")) {
    // Sends names, not indexes. Pick ran on each cell earlier in this frame, so the indexes fit
    // `names`.
    std::vector<std::vector<std::string>> grid(3);
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 5; ++c) grid[r].push_back(names[cells_[r][c]]);
    std::string error;
    Report(actions_.ForceGrid(grid, once_, error), "grid forced", error);
  }
  ImGui::SameLine();
  if (ImGui::Button("Clear")) {
    actions_.ClearForcedGrid();
    status_ = "grids drawn again";
  }
  ImGui::SetNextItemWidth(420);
  // The buffer has a fixed size. ImGui is told that size and keeps the text null-terminated within
  // it, which lets the button below read it as a C string.
  ImGui::InputTextWithHint("##grid", "R0;R1;R2 as --cheat-grid", gridText_.data(),
                           gridText_.size());
  ImGui::SameLine();
  if (ImGui::Button("Force text")) {
    std::string error;
    Report(actions_.ForceGrid(gridText_.data(), once_, error), "grid forced", error);
  }
  ImGui::Text("Forced: %s", actions_.GridForced() ? "yes" : "no");

  if (slot == "FiestaParade") {
    ImGui::Separator();
    const std::vector<std::string> options = DevActions::FreeSpinOptionNames();
    ImGui::SetNextItemWidth(160);
    // Pick comes before the button so that optionPick_ is in range when it is used as a subscript.
    // The button is left out when there are no options.
    Pick("free-spin option", optionPick_, options);
    ImGui::SameLine();
    if (!options.empty() && ImGui::Button("Force the option")) {
      std::string error;
      Report(actions_.ForceFreeSpinOption(optionPick_, error),
             options[optionPick_] + " forced: spin to trigger the free spins", error);
    }
  }
  if (slot == "BrewHaul") {
    ImGui::Separator();
    const int tiers = DevActions::MeterTierCount();
    ImGui::SetNextItemWidth(100);
    // Tiers count from 0, so 4 tiers give a slider from 0 to 3; with none, both ends are 0.
    ImGui::SliderInt("meter tier", &meterTier_, 0, tiers > 0 ? tiers - 1 : 0);
    ImGui::SameLine();
    if (ImGui::Button("Force the meter tier")) {
      std::string error;
      Report(actions_.ForceMeterTier(meterTier_, error),
             "meter tier " + std::to_string(meterTier_) + " forced: spin to play the run", error);
    }
  }
  if (slot == "GrillKing") {
    ImGui::Separator();
    const std::vector<std::string> extra = DevActions::ExtraReelNames();
    ImGui::SetNextItemWidth(160);
    Pick("extra reel", extraPick_, extra);
    ImGui::SameLine();
    if (ImGui::Button("Queue")) {
      std::string error;
      Report(actions_.QueueExtraReel(extra[extraPick_], error), "queued " + extra[extraPick_],
             error);
    }
    ImGui::SameLine();
    if (ImGui::Button("Clear queue")) actions_.ClearExtraReel();
    std::string queue;
    for (const auto& code : actions_.ExtraReelQueue()) queue += code + " ";
    // "(drawn)" stands for an empty queue, when no stop has been set in advance.
    ImGui::TextWrapped("Extra reel next: %s", queue.empty() ? "(drawn)" : queue.c_str());
    if (ImGui::Button("Complete the burger (150,000,000 GC jackpot)")) {
      std::string error;
      Report(actions_.ForceCompleteBurger(error), "burger forced: spin to play it out", error);
    }
  }
}

void DevPanel::DrawPlayer() {
  ImGui::Text("Balance: %lld GC", static_cast<long long>(DevActions::Balance()));
  ImGui::SetNextItemWidth(160);
  // ImGui writes eight bytes through this pointer, so coins_ must stay a signed 64-bit integer;
  // the same holds for balance_ below.
  ImGui::InputScalar("##coins", ImGuiDataType_S64, &coins_);
  ImGui::SameLine();
  if (ImGui::Button("Grant coins")) {
    std::string error;
    Report(DevActions::GrantCoins(coins_, error), "coins granted", error);
  }
  ImGui::SetNextItemWidth(160);
  ImGui::InputScalar("##balance", ImGuiDataType_S64, &balance_);
  ImGui::SameLine();
  if (ImGui::Button("Set balance")) {
    std::string error;
    Report(DevActions::SetBalance(balance_, error), "balance set", error);
  }
  ImGui::SetNextItemWidth(100);
  // Level and experience are drafts: typing changes nothing in the game until the button sends
  // both together.
  ImGui::InputInt("level", &level_);
  ImGui::SameLine();
  ImGui::SetNextItemWidth(100);
  ImGui::InputFloat("experience", &experience_);
  ImGui::SameLine();
  // ImGui shows just "Set"; the part from "##" on serves to make the id distinct.
  if (ImGui::Button("Set##level")) {
    std::string error;
    Report(DevActions::SetLevelAndExperience(level_, experience_, error), "level set", error);
  }
  if (ImGui::Button("Reset daily lists")) {
    std::string error;
    Report(DevActions::ResetDailies(error), "daily lists reset", error);
  }
  ImGui::SameLine();
  if (ImGui::Button("Reset achievements")) {
    std::string error;
    Report(DevActions::ResetAchievements(error), "achievements reset", error);
  }
}

void DevPanel::DrawClock() {
  const std::string now = Game::Utils::DateTimeText::Format(engine::WallClock::Now());
  const long long offset = DevActions::ClockOffset().count();
  // Whole hours first, then the minutes left over: an offset of 5400 seconds shows as +1 h 30 min.
  ImGui::Text("Game time %s (moved %+lld h %02lld min)", now.c_str(), offset / 3600,
              (offset < 0 ? -offset : offset) / 60 % 60);
  ImGui::SetNextItemWidth(100);
  ImGui::InputInt("##amount", &clockAmount_);
  ImGui::SameLine();
  ImGui::SetNextItemWidth(100);
  const char* units[] = {"minutes", "hours", "days"};
  ImGui::Combo("##unit", &clockUnit_, units, 3);
  // clockUnit_ indexes both this table and `units`, so their order and length must match. An
  // amount of 3 with "hours" gives 3 * 3600 = 10800 seconds.
  const long long unitSeconds[] = {60, 3600, 86400};
  const std::chrono::seconds delta(clockAmount_ * unitSeconds[clockUnit_]);
  ImGui::SameLine();
  if (ImGui::Button("Forward")) DevActions::MoveClock(delta);
  ImGui::SameLine();
  // Sends the same delta negated, so a negative amount swaps what the two buttons do.
  if (ImGui::Button("Back")) DevActions::MoveClock(-delta);
}

void DevPanel::DrawWatch() {
  const ImGuiIO& io = ImGui::GetIO();
  // ImGui's Framerate is a moving average, so 60 fps shows as 16.67 ms, while the game step is the
  // engine's own latest delta and can jump from frame to frame.
  ImGui::Text("Frame %.2f ms (%.0f fps), game step %.2f ms", 1000.0f / io.Framerate, io.Framerate,
              engine::Time::UnscaledDeltaTime() * 1000.0f);
  auto* backend = Game::Managers::PlayFabManager::Instance();
  ImGui::Text("Backend requests in flight: %d", backend ? backend->Client().InFlight() : 0);
  auto* game = Game::SlotEngine::BaseSlotGame::Instance();
  const std::string slot = DevActions::SlotOnScreen();
  if (!slot.empty() && game) {
    const int32_t bet = game->CurrentBetAmount();
    // Asked again on each frame with the current slot and bet, so the figure follows a change of
    // either. No value means the simulation is still running; a negative halfWidth marks one that
    // failed, with the reason in LastError. The figures are fractions: 0.95 is shown as 95.00 %.
    if (const auto figure = simulated_->Get(slot, bet)) {
      if (figure->halfWidth < 0)
        ImGui::TextWrapped("slotsim: %s", simulated_->LastError().c_str());
      else
        ImGui::Text("slotsim, %s at bet %d: %.2f %% +/- %.2f (%lld simulated spins)", slot.c_str(),
                    bet, figure->value * 100, figure->halfWidth * 100,
                    static_cast<long long>(SimulatedReturn::kSpins));
    } else {
      ImGui::Text("slotsim, %s at bet %d: simulating...", slot.c_str(), bet);
    }
  }
  // Unlike End, EndTable may be called only when BeginTable returned true. The 6 must match the
  // headers below and the cells filled in each row.
  if (ImGui::BeginTable("session", 6, ImGuiTableFlags_Borders | ImGuiTableFlags_SizingFixedFit)) {
    for (const char* h : {"slot", "spins", "free", "staked", "won", "return (95 %)"})
      ImGui::TableSetupColumn(h);
    ImGui::TableHeadersRow();
    for (const auto& [name, f] : actions_.Session()) {
      ImGui::TableNextRow();
      ImGui::TableNextColumn();
      ImGui::TextUnformatted(name.c_str());
      ImGui::TableNextColumn();
      ImGui::Text("%lld", static_cast<long long>(f.spins));
      ImGui::TableNextColumn();
      ImGui::Text("%lld", static_cast<long long>(f.freeSpins));
      ImGui::TableNextColumn();
      ImGui::Text("%lld", static_cast<long long>(f.staked));
      ImGui::TableNextColumn();
      ImGui::Text("%lld", static_cast<long long>(f.won));
      ImGui::TableNextColumn();
      ImGui::Text("%.2f %% +/- %.2f", f.Return() * 100, f.HalfWidth95() * 100);
    }
    ImGui::EndTable();
  }
  ImGui::TextDisabled("Session: drawn spins only (forced ones are left out).");
}
