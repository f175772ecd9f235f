/*
 * Lays out a grid of symbol cells and keeps their pay labels in step with the stake. Build makes
 * the cells with empty labels, stored in the same order as the entries; Refresh later fills them
 * by index through PaysText. Refresh runs on enable and on each update, but rewrites the texts
 * only when the stake has changed.
 */
#include "game/themes/common/PayTableView.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/scenes/SceneKit.h"
#include "game/slot_engine/BaseSlotGame.h"
#include "game/themes/common/ThemeViewKit.h"
#include "game/ui/CurrencyFormatter.h"

namespace Game::Themes {

namespace {
constexpr float kGridWidth = 1250;  // inside a 1400-wide rules slide
constexpr float kRowStep = 235;
}  // namespace

std::string PayTableView::PaysText(const Entry& entry, int64_t totalBet) {
  auto pays = entry.pays;
  std::sort(pays.begin(), pays.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  std::string text;
  // At a total bet of 50, the pair {5, 750} reads "5  37,500".
  for (const auto& [count, multiplier] : pays) {
    if (!text.empty()) text += "\n";
    text += std::to_string(count) + "  " +
            Utility::CurrencyFormatter::FormatCurrency(totalBet * multiplier);
  }
  return text;
}

PayTableView* PayTableView::Build(engine::SceneObject* parent, const std::vector<Entry>& entries,
                                  engine::Vec2 centre, int columns) {
  const int count = static_cast<int>(entries.size());
  // At least one column, so the divisions below are never by zero.
  const int perRow = std::max(1, columns);
  // Rounds up: 7 entries at 3 per row give (7 + 2) / 3 = 3 rows.
  const int rows = (count + perRow - 1) / perRow;
  const float step = std::min(250.0f, kGridWidth / static_cast<float>(perRow));
  engine::SceneObject* grid = engine::RectTransform::CreateObject(
      "PayTable", parent, centre, {step * static_cast<float>(perRow), kRowStep * rows});
  auto* view = grid->AddComponent<PayTableView>();
  view->entries_ = entries;
  for (int i = 0; i < count; ++i) {
    const int row = i / perRow, column = i % perRow;
    // The last row may be short and is centred on its own count. With 7 entries at 3 per row and a
    // step of 250, full rows sit at -250, 0 and 250, and the single cell of the last row at 0.
    const int inRow = std::min(perRow, count - row * perRow);
    const engine::Vec2 at{(static_cast<float>(column) - (inRow - 1) / 2.0f) * step,
                          (static_cast<float>(row) - (rows - 1) / 2.0f) * kRowStep};
    engine::SceneObject* cell = engine::RectTransform::CreateObject(
        "Symbol" + std::to_string(i), grid, at, {step - 10, kRowStep - 10});
    ThemeViewKit::Picture(cell, "Icon", {0, -55}, {110, 110}, entries[i].sprite)
        ->SetPreserveAspect(true);
    // The smaller type starts at 7 columns, where the step is 1250 / 7, about 179; 6 columns still
    // give 208.
    engine::Text* label = Scenes::SceneKit::MakeText(cell, "Pays", {0, 60}, {step - 10, 100}, "",
                                                     step < 200 ? 24 : 28,
                                                     engine::Color::FromHex(0xfff3d0));
    label->SetBold(true);
    view->labels_.push_back(label);
  }
  return view;
}

void PayTableView::OnEnable() {
  Refresh();
}

// The stake can change between two openings of the rules; the labels follow it.
void PayTableView::OnUpdate() {
  Refresh();
}

void PayTableView::Refresh() {
  const SlotEngine::BaseSlotGame* game = SlotEngine::BaseSlotGame::Instance();
  // Widened before the multiplication, so the product is formed in 64 bits. Without a game the
  // stake is 0.
  const int64_t stake =
      game ? static_cast<int64_t>(game->CurrentBetAmount()) * game->TotalPayLines() : 0;
  // shownStake_ starts at -1, so a first stake of 0 still counts as a change.
  if (stake == shownStake_) return;
  shownStake_ = stake;
  for (size_t i = 0; i < labels_.size() && i < entries_.size(); ++i)
    labels_[i]->SetText(PaysText(entries_[i], stake));
}

}  // namespace Game::Themes
