/*
 * Keeps leaderboard boards as immutable shared snapshots, so a hit costs one map lookup and a
 * pointer copy under the mutex. On a miss, Share lets one reader do the work, passes its result to
 * the waiting readers through a future and gives it to Offer for later ones. The writer gathers
 * its marks without the mutex, and Publish applies them in one step, raising the generation that
 * Offer compares.
 */
#include "server/LeaderboardCache.h"

#include "server/CalendarTime.h"
#include "server/JsonText.h"

#include <stdexcept>

namespace server {

LeaderboardCache::BoardPtr LeaderboardCache::MakeBoard(std::vector<Store::BoardRow> rows,
                                                       std::int64_t week) {
  auto board = std::make_shared<Board>();
  board->week = week;
  board->rows = std::move(rows);
  board->topText =
      std::make_shared<const std::string>(AnswerText(board->rows, 0, board->rows.size(), 0, week));
  return board;
}

std::string LeaderboardCache::AnswerText(const std::vector<Store::BoardRow>& rows, std::size_t from,
                                         std::size_t to, int position, std::int64_t week) {
  // Written by hand: building the same answer as a JSON value costs several times more, and
  // this is the hot read.
  std::string text = "{\"leaderboard\":[";
  // The sizes are unsigned: without the test, a `to` below `from` would wrap into a huge
  // reservation.
  text.reserve(64 + 80 * (to > from ? to - from : 0));
  // Rows past the end are left out: with 5 rows, from 3 and to 10 write rows 3 and 4, numbered
  // `position` and `position` + 1.
  for (std::size_t i = from; i < to && i < rows.size(); ++i) {
    if (i != from) text += ',';
    text += "{\"DisplayName\":";
    JsonText::AppendString(text, rows[i].displayName);
    text += ",\"PlayFabId\":";
    JsonText::AppendString(text, rows[i].playerId);
    text += ",\"Position\":" + std::to_string(position++);
    text += ",\"StatValue\":" + std::to_string(rows[i].value) + "}";
  }
  text += "],\"weekStart\":\"" + CalendarTime::WeekStartText(week) + "\"}";
  return text;
}

std::uint64_t LeaderboardCache::Generation() const {
  std::lock_guard lock(mutex_);
  return generation_;
}

LeaderboardCache::BoardPtr LeaderboardCache::Find(const std::string& name,
                                                  std::int64_t week) const {
  if (!enabled_) return nullptr;
  std::lock_guard lock(mutex_);
  auto found = boards_.find(name);
  if (found == boards_.end() || found->second->week != week) return nullptr;
  return found->second;
}

void LeaderboardCache::Offer(const std::string& name, BoardPtr board, std::uint64_t generation) {
  if (!enabled_) return;
  std::lock_guard lock(mutex_);
  if (generation != generation_) return;
  // A full cache still replaces the boards of names it holds; a new name's board goes to its
  // reader but is not kept.
  if (!boards_.count(name) && boards_.size() >= kMaxBoards) return;
  boards_[name] = std::move(board);
}

LeaderboardCache::BoardPtr LeaderboardCache::Share(const std::string& name, std::int64_t week,
                                                   std::uint64_t generation,
                                                   const std::function<BoardPtr()>& read) {
  if (!enabled_) return read();
  std::promise<BoardPtr> mine;
  bool registered = false;
  {
    std::unique_lock lock(mutex_);
    auto cached = boards_.find(name);
    if (cached != boards_.end() && cached->second->week == week) return cached->second;
    auto running = readings_.find(name);
    if (running != readings_.end() && running->second.generation == generation &&
        running->second.week == week) {
      std::shared_future<BoardPtr> result = running->second.result;
      lock.unlock();
      if (BoardPtr board = result.get()) return board;
      // That reader failed: read alone.
    } else if (readings_.size() < kMaxBoards) {
      readings_[name] = Reading{generation, week, mine.get_future().share()};
      registered = true;
    }
  }
  BoardPtr board;
  // A failure turns into null here, so the promise below is still fulfilled and the waiters wake
  // up to read for themselves. The caller then gets the runtime_error in place of the original
  // exception.
  try {
    board = read();
  } catch (...) {
    board = nullptr;
  }
  if (registered) {
    mine.set_value(board);
    std::lock_guard lock(mutex_);
    readings_.erase(name);
  }
  if (!board) throw std::runtime_error("leaderboard read failed");
  Offer(name, board, generation);
  return board;
}

void LeaderboardCache::MarkChanged(const std::string& name) {
  if (!enabled_) return;
  marked_.insert(name);
}

void LeaderboardCache::MarkAllChanged() {
  if (!enabled_) return;
  allMarked_ = true;
}

void LeaderboardCache::Publish() {
  if (!enabled_) return;
  if (!allMarked_ && marked_.empty()) return;
  // The number rises and the boards go under one lock: an offer of older data either landed before
  // and is erased here, or comes later and is refused by its generation.
  std::lock_guard lock(mutex_);
  ++generation_;
  if (allMarked_) {
    boards_.clear();
  } else {
    for (const auto& name : marked_) boards_.erase(name);
  }
  marked_.clear();
  allMarked_ = false;
}

void LeaderboardCache::Discard() {
  if (!enabled_) return;
  marked_.clear();
  allMarked_ = false;
}

}  // namespace server
