#pragma once
#include "game/frame/Singleton.h"

namespace Game::Utility {

// Marks the object of the managers that live for the whole run; set DontDestroyObjectOnLoad on
// it in the scene.
class DDOL : public Singleton<DDOL> {};

}  // namespace Game::Utility
