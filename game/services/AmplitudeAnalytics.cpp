/*
 * Keeps one shared handle to the product-analytics SDK: Init fills it, LogEvent and Instance read
 * it, and Reset empties it, after which events are dropped until Init runs again.
 */
#include "game/services/AmplitudeAnalytics.h"

#include "game/frame/constants/DeploymentSettings.h"

namespace Game::Modules::Analytics {

void AmplitudeAnalytics::Init(const std::string& apiKey) {
  amplitude = Sdk::ProductAnalytics::GetInstance();
  amplitude->SetLogging(true);
  amplitude->SetTrackSessionEvents(true);
  amplitude->Init(apiKey);
  amplitude->SetServerUrl(GlobalConstants::DeploymentSettings::Get("AMPLITUDE_SERVER_URL"));
  amplitude->SetServerZone(Sdk::ProductAnalytics::ServerZone::EU);
}

void AmplitudeAnalytics::LogEvent(const std::string& eventName, const nlohmann::json* eventParams,
                                  const UserProperties& userProperties) {
  if (!amplitude) return;
  // Set again on each call, because the caller builds a fresh snapshot of the player for every
  // event.
  amplitude->SetUserProperties(userProperties.ToJson());
  if (eventParams)
    amplitude->LogEvent(eventName, *eventParams);
  else
    amplitude->LogEvent(eventName);
}

Sdk::ProductAnalytics* AmplitudeAnalytics::Instance() {
  return amplitude.get();
}

void AmplitudeAnalytics::Reset() {
  amplitude.reset();
}

}  // namespace Game::Modules::Analytics
