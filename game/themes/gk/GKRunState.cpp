#include "game/themes/gk/GKRunState.h"

#include <nlohmann/json.hpp>

#include <limits>

namespace Game::GK {

using nlohmann::json;

namespace {
// An integer of T's range, or nothing (a float, a string, a value that would wrap).
template <class T>
std::optional<T> IntegerOf(const json& j) {
  if (j.is_number_unsigned()) {
    const auto v = j.get<uint64_t>();
    if (v > static_cast<uint64_t>(std::numeric_limits<T>::max())) return std::nullopt;
    return static_cast<T>(v);
  }
  if (!j.is_number_integer()) return std::nullopt;
  const auto v = j.get<int64_t>();
  if (v < std::numeric_limits<T>::min() || v > std::numeric_limits<T>::max()) return std::nullopt;
  return static_cast<T>(v);
}
}  // namespace

std::string GKRunState::ToJsonText() const {
  return json{{"freeSpinLeft", freeSpinLeft},
              {"itemscollected", itemscollected},
              {"isJackpotFriesAvailable", isJackpotFriesAvailable},
              {"current_WildX", current_WildX},
              {"totalFreeSpinEarnedGC", totalFreeSpinEarnedGC}}
      .dump();
}

std::optional<GKRunState> GKRunState::FromJsonText(const std::string& text) {
  const json j = json::parse(text, nullptr, false);
  if (!j.is_object()) return std::nullopt;
  const auto field = [&j](const char* name) -> const json* {
    const auto it = j.find(name);
    return it == j.end() ? nullptr : &*it;
  };
  const json* spins = field("freeSpinLeft");
  const json* items = field("itemscollected");
  const json* fries = field("isJackpotFriesAvailable");
  const json* wildX = field("current_WildX");
  const json* total = field("totalFreeSpinEarnedGC");
  if (!spins || !items || !items->is_array() || !fries || !fries->is_boolean() || !wildX ||
      !total) {
    return std::nullopt;
  }
  GKRunState state;
  const auto s = IntegerOf<int32_t>(*spins);
  const auto w = IntegerOf<int32_t>(*wildX);
  const auto t = IntegerOf<int64_t>(*total);
  if (!s || !w || !t || *t < 0) return std::nullopt;
  for (const json& item : *items) {
    const auto code = IntegerOf<int32_t>(item);
    if (!code) return std::nullopt;
    state.itemscollected.push_back(*code);
  }
  state.freeSpinLeft = *s;
  state.isJackpotFriesAvailable = fries->get<bool>();
  state.current_WildX = *w;
  state.totalFreeSpinEarnedGC = *t;
  return state;
}

}  // namespace Game::GK
