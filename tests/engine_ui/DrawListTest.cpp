/*
 * Builds small scenes and checks what a DrawList makes of them: the back-to-front order, the clip
 * rectangles from masks, and the transform, colour and text carried by each item. Scenes come from
 * the UiTest builders and the Sprite helper. Order() reduces a fresh list to object names, while
 * tests that look at clips or styles keep their own list and look items up by object or text. A
 * list shows the scene as it was at Build, so tests build again after changing something.
 */
#include <string>
#include <vector>

#include "UiTest.h"
#include "engine/ui/Mask.h"
#include "engine/ui/SortingLayers.h"
#include "engine/ui/SpriteRenderer.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

// Sorting layers are set through a static call and so outlive a test's scene; the fixture clears
// them so that one test's layer names cannot change the order seen by the next.
class DrawListTest : public testing::UiTest {
 protected:
  void TearDown() override {
    SortingLayers::Set({});
    UiTest::TearDown();
  }
  // Names of the objects drawn, back to front.
  static std::vector<std::string> Order() {
    // A new list for each call lets a test compare the order before and after a change. An object
    // that draws several items would be named once for each of them.
    DrawList list;
    list.Build();
    std::vector<std::string> names;
    for (const auto& item : list.Items()) names.push_back(item.source->Owner()->Name());
    return names;
  }
  // Makes a plain object without a RectTransform or a Canvas of its own, so under a bare root the
  // layer, the order and the place in the tree decide where it is drawn.
  static SpriteRenderer* Sprite(const std::string& name, SceneObject* parent, int order,
                                const char* layer = "Default") {
    SceneObject* o = SceneObject::Create(name, parent);
    auto* r = o->AddComponent<SpriteRenderer>();
    r->SetSortingOrder(order);
    r->SetSortingLayer(layer);
    return r;
  }
};

// The layer outranks the order: "back" has order 100 but is drawn first because Background is
// listed first. Within Default, -1 comes before the two zeros, and those tie, so they keep the
// order in which they were added. In Reels the later sibling with order 0 goes behind the one with
// 9.
TEST_F(DrawListTest, SortingLayerThenOrderThenTreeOrder) {
  SortingLayers::Set({"Background", "Default", "Reels", "Front"});
  SceneObject* root = SceneObject::Create("Root");
  Sprite("reelHigh", root, 9, "Reels");
  Sprite("reelLow", root, 0, "Reels");
  Sprite("back", root, 100, "Background");
  Sprite("defaultA", root, 0);
  Sprite("defaultB", root, 0);
  Sprite("unknownLayer", root, -1, "NoSuchLayer");  // counts as Default
  EXPECT_EQ(Order(), (std::vector<std::string>{"back", "unknownLayer", "defaultA", "defaultB",
                                               "reelLow", "reelHigh"}));
}

// All three start at order 1 and would draw as a, b, c. Raising b to 8 moves it past c without
// touching the tree.
TEST_F(DrawListTest, LiftingOneSpriteDrawsItAboveItsNeighbours) {
  SceneObject* root = SceneObject::Create("Root");
  Sprite("a", root, 1);
  SpriteRenderer* b = Sprite("b", root, 1);
  Sprite("c", root, 1);
  b->SetSortingOrder(8);
  EXPECT_EQ(Order(), (std::vector<std::string>{"a", "c", "b"}));
}

// Without the override the nested canvas's own order 4 has no effect: n1 stays between its
// siblings m1 and m2, all under Main's order 1. With the override, n1 leaves that run and sorts as
// 4, after o1 at 2.
TEST_F(DrawListTest, NestedCanvasInheritsOrderUnlessItOverrides) {
  SceneObject* main = MakeCanvas("Main", 1);
  MakeBox("m1", main, {0, 0}, {10, 10});
  SceneObject* nested = SceneObject::Create("Nested", main);
  auto* nestedCanvas = nested->AddComponent<Canvas>();
  nestedCanvas->SetSortingOrder(4);
  MakeBox("n1", nested, {0, 0}, {10, 10});
  MakeBox("m2", main, {0, 0}, {10, 10});
  SceneObject* other = MakeCanvas("Other", 2);
  MakeBox("o1", other, {0, 0}, {10, 10});
  EXPECT_EQ(Order(), (std::vector<std::string>{"m1", "n1", "m2", "o1"}));
  nestedCanvas->SetOverrideSorting(true);  // order 4 now puts it above "Other" (2)
  EXPECT_EQ(Order(), (std::vector<std::string>{"m1", "m2", "o1", "n1"}));
}

TEST_F(DrawListTest, MasksClipWhatIsBelowThemAndNest) {
  SceneObject* canvas = MakeCanvas();
  // Outer is centred on 500 and 400 wide, so it spans 300 to 700 on both axes. It has an Image as
  // well as a Mask, which gives it an item of its own to check.
  SceneObject* outer = RectTransform::CreateObject("Outer", canvas, {500, 500}, {400, 400});
  outer->AddComponent<Mask>();
  outer->AddComponent<Image>();
  SceneObject* inner = RectTransform::CreateObject("Inner", outer, {150, 0}, {200, 100});
  inner->AddComponent<Mask>();
  // Both boxes are far larger than the masks, so the clip checked below comes from the masks and
  // not from the box's own size.
  SceneObject* deep = MakeBox("Deep", inner, {0, 0}, {1000, 1000});
  SceneObject* free = MakeBox("Free", outer, {0, 0}, {1000, 1000});
  // A graphic that is not maskable ignores the masks above it, even though it is still a child of
  // Outer.
  free->GetComponent<Image>()->SetMaskable(false);
  DrawList list;
  list.Build();
  EXPECT_FALSE(list.ItemsOf(outer).front()->clipped) << "a mask does not clip its own graphic";
  const DrawItem* d = list.ItemsOf(deep).front();
  ASSERT_TRUE(d->clipped);
  // Inner spans x 550..750 but the outer mask ends at 700.
  EXPECT_EQ(d->clip, (Rect{550, 450, 150, 100}));
  EXPECT_FALSE(list.ItemsOf(free).front()->clipped);
}

// A slot's reel window: a dark overlay on its own order over the resting cells; a winning cell
// lifted above it by its own canvas, still clipped to the window.
TEST_F(DrawListTest, ACellLiftedByItsCanvasDrawsOverTheOverlayAndStaysInTheWindow) {
  // The window spans x 350 to 650 and y 400 to 600, which is the clip expected for the lifted
  // cell.
  SceneObject* canvas = MakeCanvas();
  SceneObject* window = RectTransform::CreateObject("Window", canvas, {500, 500}, {300, 200});
  window->AddComponent<Mask>();
  SceneObject* winning = MakeBox("Winning", window, {0, 0}, {1000, 1000});
  // This canvas does not override sorting yet, so the cell is still drawn in tree order, first and
  // below the overlay.
  auto* cellCanvas = winning->AddComponent<Canvas>();
  MakeBox("Resting", window, {0, 0}, {100, 100});
  SceneObject* overlay = MakeBox("Overlay", window, {0, 0}, {300, 200});
  auto* overlayCanvas = overlay->AddComponent<Canvas>();
  overlayCanvas->SetOverrideSorting(true);
  overlayCanvas->SetSortingOrder(5);
  // Frame is outside the window and keeps the main canvas's order 0, so the overlay at 5 is drawn
  // after it although Frame comes later in the tree.
  MakeBox("Frame", canvas, {500, 500}, {320, 220});
  EXPECT_EQ(Order(), (std::vector<std::string>{"Winning", "Resting", "Frame", "Overlay"}));
  cellCanvas->SetOverrideSorting(true);
  cellCanvas->SetSortingOrder(8);
  EXPECT_EQ(Order(), (std::vector<std::string>{"Resting", "Frame", "Overlay", "Winning"}));
  DrawList list;
  list.Build();
  // Lifting changes when the cell is drawn but not its parent, so the window's mask still applies
  // to it.
  const DrawItem* lifted = list.ItemsOf(winning).front();
  ASSERT_TRUE(lifted->clipped);
  EXPECT_EQ(lifted->clip, (Rect{350, 400, 300, 200}));
  // The canvas keeps its order 8, but without the override that number no longer counts and the
  // cell returns to its place in the tree.
  cellCanvas->SetOverrideSorting(false);
  EXPECT_EQ(Order(), (std::vector<std::string>{"Winning", "Resting", "Frame", "Overlay"}));
}

// Unlike the Image boxes above, a sprite under a Mask is not clipped by default; it has to opt in
// through its mask interaction.
TEST_F(DrawListTest, SpriteRendererIsClippedOnlyWhenItAsksToBe) {
  SceneObject* root = SceneObject::Create("Root");
  SceneObject* window = RectTransform::CreateObject("Window", root, {0, 0}, {100, 100});
  window->AddComponent<Mask>();
  SpriteRenderer* symbol = Sprite("Symbol", window, 0);
  DrawList list;
  list.Build();
  EXPECT_FALSE(list.ItemsOf(symbol->Owner()).front()->clipped);
  symbol->SetMaskInteraction(MaskInteraction::VisibleInsideMask);
  list.Build();
  EXPECT_TRUE(list.ItemsOf(symbol->Owner()).front()->clipped);
}

TEST_F(DrawListTest, ItemsCarryTransformColourAndTextStyle) {
  SceneObject* canvas = MakeCanvas();
  SceneObject* parent = SceneObject::Create("Parent", canvas);
  // The parent's scale applies to the label's offset as well as its size: the centre is at 100 + 2
  // * 10 = 120, and the width of 200 becomes 400. The half width is then 200, so a point 190 to
  // the right is covered and one 210 to the right is not.
  parent->SetPosition({100, 50});
  parent->SetScale(2.f);
  SceneObject* label = RectTransform::CreateObject("Label", parent, {10, 0}, {200, 40});
  auto* text = label->AddComponent<Text>("<b>Hello</b>", 30, Color::FromHex(0xff0000));
  text->SetAlignment(TextAlign::Left);
  DrawList list;
  list.Build();
  // The label is found by its visible word although its text was given with bold tags.
  const DrawItem* item = list.FindText("Hello");
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->kind, DrawKind::Text);
  EXPECT_EQ(item->text->align, TextAlign::Left);
  EXPECT_EQ(item->color, Color::FromHex(0xff0000));
  EXPECT_EQ(item->transform.Apply(item->rect.Center()), (Vec2{120, 50}));
  EXPECT_TRUE(item->Covers({120 + 190, 50})) << "scaled by the parent: 400 wide";
  EXPECT_FALSE(item->Covers({120 + 210, 50}));
}

// Covers two separate switches: one turns off the whole object, the other just its Image component
// while the object stays active.
TEST_F(DrawListTest, InactiveAndDisabledGraphicsAreNotDrawn) {
  SceneObject* canvas = MakeCanvas();
  SceneObject* hidden = MakeBox("Hidden", canvas, {0, 0}, {10, 10});
  SceneObject* off = MakeBox("Off", canvas, {0, 0}, {10, 10});
  MakeBox("Shown", canvas, {0, 0}, {10, 10});
  hidden->SetActive(false);
  off->GetComponent<Image>()->SetEnabled(false);
  EXPECT_EQ(Order(), (std::vector<std::string>{"Shown"}));
}

}  // namespace
}  // namespace engine
