#pragma once
#include <string>
#include <vector>

#include "engine/platform/Toast.h"

namespace lumora::test {

// The toast on screen, then the ones waiting behind it.
inline std::vector<std::string> ShownToasts() {
  std::vector<std::string> texts;
  if (auto current = engine::Toast::Current()) texts.push_back(current->text);
  for (const auto& m : engine::Toast::Pending()) texts.push_back(m.text);
  return texts;
}

// True when `text` is on screen or waiting.
inline bool Toasted(const std::string& text) {
  for (const auto& t : ShownToasts())
    if (t == text) return true;
  return false;
}

}  // namespace lumora::test
