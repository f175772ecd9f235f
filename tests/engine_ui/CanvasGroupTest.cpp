/*
 * Nests canvas groups and checks how alpha and interactability pass down to the graphics and
 * buttons below them. Alpha is read from a freshly built draw list, so it is the value that would
 * be drawn, and interaction is tested by tapping buttons by path and counting clicks.
 */
#include "UiTest.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {
namespace {

using CanvasGroupTest = testing::UiTest;

// Returns -1 if the object draws nothing, so that case differs from being drawn fully transparent.
float DrawnAlpha(const SceneObject* o) {
  DrawList list;
  list.Build();
  auto items = list.ItemsOf(o);
  return items.empty() ? -1.f : items.front()->color.a;
}

TEST_F(CanvasGroupTest, AlphasMultiplyDownTheTree) {
  SceneObject* canvas = MakeCanvas();
  SceneObject* outer = SceneObject::Create("Outer", canvas);
  auto* outerGroup = outer->AddComponent<CanvasGroup>();
  outerGroup->SetAlpha(0.5f);
  SceneObject* inner = SceneObject::Create("Inner", outer);
  auto* innerGroup = inner->AddComponent<CanvasGroup>();
  innerGroup->SetAlpha(0.5f);
  SceneObject* box = MakeBox("Box", inner, {100, 100}, {50, 50});
  box->GetComponent<Image>()->SetAlpha(0.8f);
  // 0.5 * 0.5 * 0.8 = 0.2. EffectiveAlpha covers just the groups and leaves out the image's own
  // 0.8, hence 0.25.
  EXPECT_FLOAT_EQ(DrawnAlpha(box), 0.2f);
  EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(box), 0.25f);
  // The outer 0.5 no longer counts: 0.5 * 0.8 = 0.4.
  innerGroup->SetIgnoreParentGroups(true);
  EXPECT_FLOAT_EQ(DrawnAlpha(box), 0.4f);
  // The inner group's alpha and its ignore flag both drop out, so the outer group applies again.
  // The result is 0.4 once more, now from the outer 0.5.
  innerGroup->SetEnabled(false);  // a disabled group has no say
  EXPECT_FLOAT_EQ(DrawnAlpha(box), 0.4f);
}

TEST_F(CanvasGroupTest, InteractableSwitchReachesEveryButtonBelow) {
  SceneObject* canvas = MakeCanvas();
  SceneObject* panel = SceneObject::Create("Panel", canvas);
  auto* group = panel->AddComponent<CanvasGroup>();
  // Row has no group of its own, so the switch must reach the buttons through a plain object in
  // between.
  SceneObject* row = SceneObject::Create("Row", panel);
  int a = 0, b = 0;
  Button* first = MakeButton("A", row, {300, 300}, {100, 100}, &a);
  MakeButton("B", row, {600, 300}, {100, 100}, &b);
  group->SetInteractable(false);
  app.Tap("Canvas/Panel/Row/A");
  app.Tap("Canvas/Panel/Row/B");
  EXPECT_EQ(a + b, 0);
  app.Step();  // the look follows once a frame
  EXPECT_EQ(first->TargetGraphic()->Tint(), Selectable::Colors{}.disabled);
  group->SetInteractable(true);
  app.Tap("Canvas/Panel/Row/A");
  app.Tap("Canvas/Panel/Row/B");
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 1);
}

TEST_F(CanvasGroupTest, InnerGroupIgnoringParentsCanReopenInteraction) {
  SceneObject* canvas = MakeCanvas();
  SceneObject* panel = SceneObject::Create("Panel", canvas);
  panel->AddComponent<CanvasGroup>()->SetInteractable(false);
  SceneObject* island = SceneObject::Create("Island", panel);
  // This group is interactable itself and stops looking upwards, so the panel's switch does not
  // reach the button.
  island->AddComponent<CanvasGroup>()->SetIgnoreParentGroups(true);
  int clicks = 0;
  MakeButton("B", island, {300, 300}, {100, 100}, &clicks);
  app.Tap("Canvas/Panel/Island/B");
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace engine
