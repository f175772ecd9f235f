#pragma once
#include <array>
#include <cstdint>

#include "game/slot_engine/data/EnumNames.h"

namespace Game::GlobalConstants {
// The shared backdrop enumeration lives with the global constants; the slot data only needs to
// store and name it, so an opaque declaration keeps this folder free of the frame code.
enum class BackGroundType : int32_t;
}  // namespace Game::GlobalConstants

namespace Game::SlotEngine {

template <>
struct EnumTraits<GlobalConstants::BackGroundType> {
  using E = GlobalConstants::BackGroundType;
  static constexpr std::string_view kTypeName = "BackGroundType";
  static constexpr std::array<EnumMember<E>, 4> kMembers{{
      {static_cast<E>(0), "NONE"},
      {static_cast<E>(1), "Base"},
      {static_cast<E>(2), "Girl"},
      {static_cast<E>(3), "Gold"},
  }};
};

}  // namespace Game::SlotEngine
