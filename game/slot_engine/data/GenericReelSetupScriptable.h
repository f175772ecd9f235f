#pragma once
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "game/slot_engine/data/EnumNames.h"
#include "game/slot_engine/data/ReelSetupData.h"

namespace Game::SlotEngine {

// Reel strips of a theme, one per reel from left to right, with their authoring text form.
template <class T>
class GenericReelSetupScriptable {
 public:
  virtual ~GenericReelSetupScriptable() = default;

  std::vector<ReelSetupData<T>> reelSetupSymbols;
  // One comma-separated list of code names per reel.
  std::vector<std::string> symbols;

  // Rebuilds reelSetupSymbols from symbols; names ignore case and surrounding blanks. A piece
  // that names no code throws std::invalid_argument naming reel and position (from 1).
  virtual void SetEnums() {
    std::vector<ReelSetupData<T>> reels;
    for (size_t r = 0; r < symbols.size(); ++r) {
      ReelSetupData<T> reel;
      std::string_view text = symbols[r];
      size_t start = 0;
      for (size_t pos = 1;; ++pos) {
        const size_t end = text.find(',', start);
        const std::string_view piece = text.substr(start, end == text.npos ? end : end - start);
        const auto code = EnumFromNameLoose<T>(piece);
        if (!code) {
          throw std::invalid_argument("reel " + std::to_string(r + 1) + " position " +
                                      std::to_string(pos) + ": \"" + std::string(piece) +
                                      "\" names no " + std::string(EnumTraits<T>::kTypeName));
        }
        reel.symbols.push_back(*code);
        if (end == text.npos) break;
        start = end + 1;
      }
      reels.push_back(std::move(reel));
    }
    reelSetupSymbols = std::move(reels);
  }
};

}  // namespace Game::SlotEngine
