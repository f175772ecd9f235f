#pragma once
#include <string>

namespace Game::Data {

// Production links kept with the start scene. Nothing reads them: the links in use are the
// deployment settings of Constants.
struct ProductionConfigData {
  std::string TERM_CONDITION_URL;
  std::string PRIVACY_POLICY_URL;
  std::string ACCOUNT_DELETION_URL;
  std::string EXPORT_DATA_URL;
};

}  // namespace Game::Data
