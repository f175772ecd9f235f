#include "server/LeaderboardCache.h"

#include <algorithm>

namespace server {

std::vector<Store::BoardRow> LeaderboardCache::Rows(Store& store, const std::string& name,
                                                    std::int64_t week, int offset, int limit) {
  if (offset + limit > kCachedRows) return store.Board(name, week, offset, limit);
  auto found = entries_.find(name);
  if (found == entries_.end() && entries_.size() >= kMaxBoards) {
    return store.Board(name, week, offset, limit);
  }
  if (found == entries_.end() || found->second.week != week) {
    found = entries_.insert_or_assign(name, Entry{week, store.Board(name, week, 0, kCachedRows)})
                .first;
  }
  const auto& rows = found->second.rows;
  auto begin = rows.begin() + std::min<std::size_t>(offset, rows.size());
  auto end = rows.begin() + std::min<std::size_t>(offset + limit, rows.size());
  return {begin, end};
}

}  // namespace server
