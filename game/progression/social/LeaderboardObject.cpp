/*
 * Builds one leaderboard row and fills it from a PlayFab entry. Build lays out the widgets with
 * placeholder texts, and Init later replaces them.
 */
#include "game/progression/social/LeaderboardObject.h"
#include "engine/core/SceneObject.h"

#include "engine/core/Random.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/CurrencyFormatter.h"
#include "game/ui/UIBuilder.h"

namespace Game::UI {

// Nameless players get a number made of two random factors, so 20 and 4 give "Player80". It is
// neither unique nor stored: another call may name the same player differently.
std::string LeaderboardObject::NameOf(const Networking::PlayFab::PlayerLeaderboardEntry& entry) {
  if (!entry.DisplayName.empty()) return entry.DisplayName;
  const int number = engine::Random::Range(1, 100) * engine::Random::Range(1, 9);
  return "Player" + std::to_string(number);
}

void LeaderboardObject::Init(const Networking::PlayFab::PlayerLeaderboardEntry& entry) {
  // Position counts from 0, so the leader's 0 is shown as 1.
  if (userRank) userRank->SetText(std::to_string(entry.Position + 1));
  if (userName) userName->SetText(NameOf(entry));
  if (coinCount) coinCount->SetText(Utility::CurrencyFormatter::FormatCurrency(entry.StatValue));
}

LeaderboardObject* LeaderboardObject::Build(engine::SceneObject* parent, const std::string& name,
                                            engine::Vec2 at, float width, bool own) {
  using engine::Color;
  engine::SceneObject* row = UIBuilder::Panel(parent, name, at, {width, 96},
                                              own ? "leaderboard/row_me" : "leaderboard/row");
  engine::Text* rank = UIBuilder::Label(row, "Rank", {-width / 2 + 70, 0}, {110, 70}, "-", 38,
                                        Color::FromHex(0xffe27a), true);
  // Takes what the rank and coin columns leave: a row 1000 wide gives the name 520, so width must
  // stay above 480. Init replaces "You" with the entry's name.
  engine::Text* user = UIBuilder::Label(row, "Name", {-40, 0}, {width - 480, 70}, own ? "You" : "",
                                        34, Color::White(), true);
  UIBuilder::Icon(row, "Coin", {width / 2 - 250, 0}, {56, 56}, "ui/coin");
  engine::Text* coins = UIBuilder::Label(row, "Coins", {width / 2 - 120, 0}, {200, 70}, "-", 34,
                                         Color::FromHex(0xffe27a), true);
  auto* object = row->AddComponent<LeaderboardObject>();
  object->userRank = rank;
  object->userName = user;
  object->coinCount = coins;
  return object;
}

}  // namespace Game::UI
