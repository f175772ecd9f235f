#pragma once
#include <cstdint>

namespace Game::Networking::PlayFab::Data {

// Which policy a consent answer is about. Consent actions: 1 accepted, 0 declined.
enum class ConfigType : int32_t {
  TermAndCondition = 1,
  PrivacyPolicy = 2,
  PrivacyPolicyTnC = 3,
  MarketingConsent = 4,
};

}  // namespace Game::Networking::PlayFab::Data
