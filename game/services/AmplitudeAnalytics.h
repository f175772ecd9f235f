#pragma once
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "game/services/UserProperties.h"
#include "game/services/sdk/ProductAnalytics.h"

namespace Game::Modules::Analytics {

// The thin wrapper over the product-analytics SDK: initialises it and logs one event with the
// user properties. Nothing is sent before Init.
class AmplitudeAnalytics {
 public:
  // Takes the SDK's instance, switches its logging and session tracking on, initialises it
  // with `apiKey` and points it to the EU endpoint (the deployment setting
  // AMPLITUDE_SERVER_URL; empty means the game's own backend) in the EU zone.
  static void Init(const std::string& apiKey);
  // Sets the user properties, then logs `eventName` with `eventParams` (none when null).
  static void LogEvent(const std::string& eventName, const nlohmann::json* eventParams,
                       const UserProperties& userProperties);
  // The SDK instance once Init has run, else null.
  static Sdk::ProductAnalytics* Instance();
  // Forgets the instance (the SDK itself is shut down by its owner).
  static void Reset();

 private:
  static inline std::shared_ptr<Sdk::ProductAnalytics> amplitude;
};

}  // namespace Game::Modules::Analytics
