#pragma once
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "game/progression/UserProgressData.h"

namespace Game::Modules::User {

// The binary save format (".Raririri"), read back only by this game. Layout, little-endian:
//   "LMUD" | u16 version (1) | record | u32 CRC-32 of all bytes before it
//   record v1: u16 loginType, i32 userId, u8 isSynced, i64 gc, f32 xp, i32 userLevel,
//              str unlockTime, list dailyAdWatchData {i32 day, i32 watchAdCount},
//              list achievmentsData {str type, i32 target, i32 rewardGC, i32 rewardXP,
//              i32 isCompleted, i64 currentProgress}, list dailyLoginRewardClaimData
//              {i32 day, u8 isClaimed}, i32 currentLoggedInDay
//   str = u32 byte count + bytes; list = u32 count + entries
class UserProgressBinary {
 public:
  static constexpr uint16_t kVersion = 1;

  // The record in the binary layout.
  static std::string Encode(const UserProgressData& record);
  // The record in `bytes`; throws std::runtime_error naming the fault (wrong magic, unknown
  // version, truncated, checksum mismatch, trailing bytes).
  static UserProgressData Decode(std::string_view bytes);
};

}  // namespace Game::Modules::User
