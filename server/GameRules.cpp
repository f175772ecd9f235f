#include "server/GameRules.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "server/JsonText.h"

namespace server {

GameRules GameRules::FromGameData(const std::string& assetsDir) {
  const std::string path = assetsDir + "/progression/GameDataScriptable.json";
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  auto data = JsonText::Parse(text.str());
  if (!file || !data || !data->is_object() || !data->contains("defaultGC_Count") ||
      !(*data)["defaultGC_Count"].is_number_integer()) {
    throw std::runtime_error("cannot read the starting coins from " + path);
  }
  GameRules rules;
  rules.startingCoins = (*data)["defaultGC_Count"].get<std::int64_t>();
  return rules;
}

}  // namespace server
