// The whirl each reel shows while it anticipates a scatter is its theme's picture, drawn over a
// reel that stays visible, not a plain block of colour.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Scenes.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "game/scenes/GameScenes.h"
#include "game/slot_engine/AnticipationWhirlAnimationHandler.h"
#include "game/slot_engine/BaseSlotGame.h"
#include "game/slot_engine/SlotGameController.h"
#include "tests/scenes/ScenesFixture.h"

namespace ThemeTests {
namespace {

// The string parameter is the name of the scene to load, so each theme runs as its own test.
class AnticipationWhirlTest : public lumora::test::ScenesFixture,
                              public ::testing::WithParamInterface<std::string> {
 protected:
  void SetUp() override {
    ScenesFixture::SetUp();
    Game::Scenes::GameScenes::RegisterAll();
  }
};

TEST_P(AnticipationWhirlTest, EveryReelsWhirlIsTheThemesPicture) {
  const std::string& theme = GetParam();
  engine::Scenes::Load(theme);
  // The slot appears while frames run, so this steps for up to 5 seconds; stopping on failure
  // keeps the next line from dereferencing null.
  ASSERT_TRUE(RunUntil([&] { return Game::SlotEngine::BaseSlotGame::Instance() != nullptr; }, 5));
  auto* grid = Game::SlotEngine::BaseSlotGame::Instance()->controller;
  ASSERT_NE(grid, nullptr);
  // The loop walks the animators, so equal counts make it cover every reel.
  ASSERT_EQ(grid->gridAnimators.size(), grid->reels.size());
  // Any theme other than the first two falls through to "gk/", so a theme added to the list below
  // needs its own branch here. BrewHaul, for example, expects "bh/whirl".
  const std::string prefix = theme == "FiestaParade" ? "fp/" : theme == "BrewHaul" ? "bh/" : "gk/";
  for (size_t r = 0; r < grid->gridAnimators.size(); ++r) {
    ASSERT_FALSE(grid->gridAnimators[r]->anticipationWhirls.empty()) << "reel " << r;
    const engine::Image* whirl = grid->gridAnimators[r]->anticipationWhirls[0];
    ASSERT_NE(whirl->GetSprite(), nullptr) << "reel " << r << " has no picture";
    // A wrong name doesn't end the test, so the remaining reels are still checked.
    EXPECT_EQ(whirl->GetSprite()->name, prefix + "whirl") << "reel " << r;
  }
}

// The scene name doubles as the test's suffix, which GoogleTest limits to letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(EverySlot, AnticipationWhirlTest,
                         ::testing::Values("FiestaParade", "BrewHaul", "GrillKing"),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace ThemeTests
