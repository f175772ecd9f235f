#pragma once
#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "server/Store.h"

namespace server {

// The top rows of each statistic's current board, shared by the readers; the top-100 read is
// the hot path, so its answer is also kept in wire form.
//
// Readers fill it, the writer empties it. A reader notes Generation() before it reads and
// offers what it read with that number; the offer is dropped if a commit changed any board in
// between, so a board read from an older snapshot never lands. The writer marks what it
// changes inside its transaction and publishes after COMMIT, before it answers. A read thus
// sees every write that was answered before the read began.
//
// An off cache (the database is shared with other processes, whose commits this one never
// hears of) keeps nothing: every read goes to the store.
class LeaderboardCache {
 public:
  static constexpr int kCachedRows = 100;

  explicit LeaderboardCache(bool enabled = true) : enabled_(enabled) {}
  static constexpr std::size_t kMaxBoards = 16;  // names are client input: bound the memory

  struct Board {
    std::int64_t week = 0;
    std::vector<Store::BoardRow> rows;           // at most kCachedRows, highest first
    std::shared_ptr<const std::string> topText;  // the answer to the full top-100 read
  };
  using BoardPtr = std::shared_ptr<const Board>;

  // A board of `rows` (read from position 0) for `week`, with its top-100 answer.
  static BoardPtr MakeBoard(std::vector<Store::BoardRow> rows, std::int64_t week);
  // The answer (data object in wire form) holding rows [from, to) of `rows`, the first at
  // board position `position`.
  static std::string AnswerText(const std::vector<Store::BoardRow>& rows, std::size_t from,
                                std::size_t to, int position, std::int64_t week);

  // The number to offer a board with; read before reading the board.
  std::uint64_t Generation() const;
  // The cached board of `name` for `week`, or null.
  BoardPtr Find(const std::string& name, std::int64_t week) const;
  // Keeps `board` unless a published change came after `generation`.
  void Offer(const std::string& name, BoardPtr board, std::uint64_t generation);
  // The board of `name` for `week` as of `generation`: cached, or computed by `read` once for
  // all readers that ask at the same generation (the others wait for it instead of reading).
  BoardPtr Share(const std::string& name, std::int64_t week, std::uint64_t generation,
                 const std::function<BoardPtr()>& read);

  // Writer, inside its transaction: the board of `name` (or every board) is changing.
  void MarkChanged(const std::string& name);
  void MarkAllChanged();
  // Writer, after COMMIT: forget the marked boards. After a rollback: forget the marks.
  void Publish();
  void Discard();

 private:
  struct Reading {
    std::uint64_t generation = 0;
    std::int64_t week = 0;
    std::shared_future<BoardPtr> result;
  };

  const bool enabled_;
  mutable std::mutex mutex_;
  std::uint64_t generation_ = 0;
  std::unordered_map<std::string, BoardPtr> boards_;
  std::unordered_map<std::string, Reading> readings_;
  // Touched by the writer only.
  std::set<std::string> marked_;
  bool allMarked_ = false;
};

}  // namespace server
