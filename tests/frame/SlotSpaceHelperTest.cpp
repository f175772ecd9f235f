/*
 * Checks a component that spreads its object's children evenly around the origin along one axis at
 * a time. The same table of counts and spacings drives both axes, and each pass also confirms that
 * the other axis is left alone.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "game/frame/SlotSpaceHelper.h"

namespace Game::Utility {
namespace {

using engine::Engine;
using engine::SceneObject;

class SlotSpaceHelperTest : public ::testing::Test {
 protected:
  void SetUp() override { Engine::Reset(); }
  void TearDown() override { Engine::Reset(); }

  SlotSpaceHelper* MakeRow(int children) {
    auto* row = SceneObject::Create("Row");
    // Children start away from the origin on both axes, so a coordinate that was not arranged is
    // recognizable by its 7 or 9.
    for (int i = 0; i < children; ++i) SceneObject::Create("c", row)->SetPosition({7, 9});
    return row->AddComponent<SlotSpaceHelper>();
  }
};

struct SpacingCase {
  int children;
  float spacing;
  std::vector<float> offsets;
};

// The step is 1 + spacing and child i of n sits at (i - (n - 1) / 2) * step. Five children with
// spacing 1 have a step of 2 and start at -4.
TEST_F(SlotSpaceHelperTest, ChildrenAreCentredOneUnitApartPlusTheSpacing) {
  const SpacingCase cases[] = {
      {1, 2.0f, {0}},
      {2, 0.0f, {-0.5f, 0.5f}},
      {3, 0.5f, {-1.5f, 0, 1.5f}},
      {5, 1.0f, {-4, -2, 0, 2, 4}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.children);
    Engine::Reset();
    SlotSpaceHelper* helper = MakeRow(c.children);
    helper->spacingX = c.spacing;
    helper->spacingY = c.spacing;
    helper->ArrangeChildrenX();
    for (int i = 0; i < c.children; ++i) {
      const engine::Vec2 p = helper->Owner()->Child(static_cast<size_t>(i))->Position();
      EXPECT_FLOAT_EQ(p.x, c.offsets[static_cast<size_t>(i)]);
      EXPECT_FLOAT_EQ(p.y, 9) << "the other axis stays";
    }
    helper->ArrangeChildrenY();
    for (int i = 0; i < c.children; ++i) {
      const engine::Vec2 p = helper->Owner()->Child(static_cast<size_t>(i))->Position();
      EXPECT_FLOAT_EQ(p.y, c.offsets[static_cast<size_t>(i)]);
      // X still holds the result of the first pass, which shows that arranging Y did not disturb
      // it.
      EXPECT_FLOAT_EQ(p.x, c.offsets[static_cast<size_t>(i)]);
    }
  }
}

}  // namespace
}  // namespace Game::Utility
