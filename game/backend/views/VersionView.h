#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"

namespace Game::Utils {

// A label showing "Version: " and the app version.
class VersionView : public engine::Component {
 public:
  engine::Ptr<engine::Text> versionTxt;

 protected:
  void OnCreate() override;
};

}  // namespace Game::Utils
