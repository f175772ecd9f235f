#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "game/math/FPFreeSpinState.h"

namespace Game::FP {

// A FiestaParade free-spin run as the wallet journal keeps it between sessions: the run's state
// and the symbol its strips were drawn with, as JSON text.
struct FPRunRecord {
  Game::Math::FPFreeSpinState state;
  int32_t replacement = -1;  // the option's placeholder drawn as this code; -1: none drawn

  std::string ToText() const;
  // The record in `text`; nothing when it is empty (the run not begun), not a record, or holds
  // a number its field cannot hold.
  static std::optional<FPRunRecord> FromText(const std::string& text);
};

}  // namespace Game::FP
