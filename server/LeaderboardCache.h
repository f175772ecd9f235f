#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "server/Store.h"

namespace server {

// Keeps the top rows of each statistic's current board in memory; the top-100 read is the hot
// path. Every change to a total, a display name or an account must call Invalidate.
class LeaderboardCache {
 public:
  static constexpr int kCachedRows = 100;
  static constexpr std::size_t kMaxBoards = 16;  // names are client input: bound the memory

  // Rows `offset` .. `offset + limit - 1` of `name` in `week`, from memory when they lie in the
  // cached top rows.
  std::vector<Store::BoardRow> Rows(Store& store, const std::string& name, std::int64_t week,
                                    int offset, int limit);
  // Forgets the board of `name`.
  void Invalidate(const std::string& name) { entries_.erase(name); }
  // Forgets every board.
  void InvalidateAll() { entries_.clear(); }

 private:
  struct Entry {
    std::int64_t week = 0;
    std::vector<Store::BoardRow> rows;
  };
  std::unordered_map<std::string, Entry> entries_;
};

}  // namespace server
