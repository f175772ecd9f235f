#pragma once
#include <string>

#include "game/frame/constants/GameResult.h"
#include "game/frame/constants/GameStatus.h"
#include "game/frame/constants/GameType.h"
#include "game/frame/constants/LoginStatus.h"
#include "game/frame/constants/LoginType.h"
#include "game/frame/constants/SlotType.h"

namespace Game::GlobalConstants {

// The member's name, letter for letter ("Guest", "FiestaParade", "started"): the one text form
// of the shared enumerations wherever they leave the game (analytics properties). A value that
// is not a member reads as its number.
std::string EnumText(SlotType value);
std::string EnumText(GameType value);
std::string EnumText(GameStatus value);
std::string EnumText(GameResult value);
std::string EnumText(LoginType value);
std::string EnumText(LoginStatus value);

}  // namespace Game::GlobalConstants
