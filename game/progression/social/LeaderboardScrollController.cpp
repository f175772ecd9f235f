/*
 * Feeds stored leaderboard entries to a scroll list that asks for row objects and for their
 * contents through two callbacks. Init keeps the template and the entries and hands them to Apply,
 * which sets up the list and scrolls it to the top. Enabling the component applies them again,
 * provided a template has been set.
 */
#include "game/progression/social/LeaderboardScrollController.h"
#include "engine/core/SceneObject.h"

namespace Game::UI {

void LeaderboardScrollController::Init(
    Template makeRow, std::vector<Networking::PlayFab::PlayerLeaderboardEntry> entries) {
  template_ = std::move(makeRow);
  _leaderboardUsers = std::move(entries);
  Apply();
}

void LeaderboardScrollController::OnEnable() {
  if (template_) Apply();
}

void LeaderboardScrollController::Apply() {
  if (!list || !list->Content()) return;
  list->Setup(
      104, 8, [this](engine::SceneObject* content) { return GetObject(content); },
      [this](engine::SceneObject* row, int index) { ProvideData(row, index); });
  list->SetItemCount(static_cast<int>(_leaderboardUsers.size()));
  list->SetScrollOffset(0);
  list->Refresh();
}

engine::SceneObject* LeaderboardScrollController::GetObject(engine::SceneObject* content) {
  while (!pool.empty()) {
    // A pooled row that has become null is dropped and the next one tried; a new row is made only
    // when none is left.
    engine::Ptr<engine::SceneObject> row = pool.back();
    pool.pop_back();
    if (!row) continue;
    row->SetActive(true);
    return row.Get();
  }
  return template_ ? template_(content)->Owner() : nullptr;
}

void LeaderboardScrollController::ReturnObject(engine::SceneObject* row) {
  if (!row) return;
  row->SetActive(false);
  pool.push_back(row);
}

void LeaderboardScrollController::ProvideData(engine::SceneObject* row, int index) {
  if (!row || index < 0 || index >= static_cast<int>(_leaderboardUsers.size())) return;
  if (auto* object = row->GetComponent<LeaderboardObject>()) object->Init(_leaderboardUsers[index]);
}

}  // namespace Game::UI
