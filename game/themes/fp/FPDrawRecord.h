#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Game::FP {

// What a FiestaParade free spin drew, as the wallet journal keeps it until the spin is paid:
// the grid's codes, rows from the top. The run's strips (and so its replacement) are in the run
// record; nothing else is drawn per free spin.
struct FPDrawRecord {
  std::vector<std::vector<int32_t>> grid;

  std::string ToText() const;
  // The record in `text`; nothing when it is not one, or its grid is not `rows` x `reels`.
  static std::optional<FPDrawRecord> FromText(const std::string& text, int rows, int reels);
};

}  // namespace Game::FP
