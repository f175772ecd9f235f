/*
 * Plain holder of three version strings, all empty until set.
 */
#pragma once
#include <string>
#include <utility>

namespace Game::Networking::PlayFab::Data {

// The title's current policy versions.
struct UserConfigData {
  std::string terms_and_condition_version;
  std::string privacy_policy_version;
  std::string marketing_consent_version;

  UserConfigData() = default;
  // All three parameters are strings, so swapped arguments still compile: keep the order terms,
  // privacy, marketing.
  UserConfigData(std::string terms, std::string privacy, std::string marketing)
      : terms_and_condition_version(std::move(terms)),
        privacy_policy_version(std::move(privacy)),
        marketing_consent_version(std::move(marketing)) {}
};

}  // namespace Game::Networking::PlayFab::Data
