#pragma once
#include <optional>

#include "engine/core/Component.h"
#include "game/frame/ProductionConfigData.h"

namespace Game::Utility {

// Holds the production links of the start scene (unread).
class ProductionDataConfigure : public engine::Component {
 public:
  std::optional<Data::ProductionConfigData> productionConfigData;
};

}  // namespace Game::Utility
