/*
 * Sends pointer events through UIPointerRouter and checks which button, if any, counts a click.
 * Taps go in either as raw Down and Up events at a point, or through app.Tap() with an object
 * path, whose result tells whether the tap reached that object. The topmost graphic that accepts
 * raycasts under the point is found first, and the click then goes to a button on it or above it
 * in the tree. Canvas order, masks, groups and enabled switches all change which graphic that is.
 */
#include "UiTest.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

using testing::UiTest;
using PointerRoutingTest = UiTest;

// A click takes both phases, so the two events are sent at the same point. Unlike app.Tap() this
// names no target, so the click counters are what show who received it.
void TapAt(Vec2 p) {
  UIPointerRouter::Instance().Dispatch({PointerPhase::Down, p, 0});
  UIPointerRouter::Instance().Dispatch({PointerPhase::Up, p, 0});
}

TEST_F(PointerRoutingTest, LaterSiblingIsOnTopAndAloneGetsTheTap) {
  SceneObject* canvas = MakeCanvas();
  int below = 0, above = 0;
  // Below spans x 400..600 and Above spans 450..650. The point 540 lies in both, while 420 lies in
  // Below alone.
  MakeButton("Below", canvas, {500, 500}, {200, 200}, &below);
  MakeButton("Above", canvas, {550, 500}, {200, 200}, &above);
  TapAt({540, 500});  // where both overlap
  EXPECT_EQ(above, 1);
  EXPECT_EQ(below, 0);
  TapAt({420, 500});  // only the lower one is there
  EXPECT_EQ(below, 1);
}

TEST_F(PointerRoutingTest, HigherCanvasOrderWinsOverTreeOrder) {
  int front = 0, back = 0;
  SceneObject* high = MakeCanvas("High", 5);
  MakeButton("Front", high, {500, 500}, {200, 200}, &front);
  SceneObject* low = MakeCanvas("Low", 0);  // later in the tree, but sorted below
  MakeButton("Back", low, {500, 500}, {200, 200}, &back);
  EXPECT_TRUE(app.Tap("High/Front"));
  // The tap is still delivered at Back's position, where Front covers it. That is why the result
  // is false and yet Front's counter reaches 2.
  EXPECT_FALSE(app.Tap("Low/Back"));
  EXPECT_EQ(front, 2);
  EXPECT_EQ(back, 0);
}

TEST_F(PointerRoutingTest, BlockerStopsTapsUntilItGoes) {
  SceneObject* canvas = MakeCanvas();
  int clicks = 0;
  MakeButton("Button", canvas, {960, 540}, {300, 100}, &clicks);
  SceneObject* blocker = MakeBox("Blocker", canvas, {960, 540}, {1920, 1080});
  blocker->GetComponent<Image>()->SetColor(Color::Clear());  // invisible still blocks
  EXPECT_FALSE(app.Tap("Canvas/Button"));
  // The hit reports the graphic and its handler separately: the blocker is found as the graphic,
  // but with no button on it or above it the handler stays null. The tap ends there instead of
  // moving on to the button underneath.
  const auto hit = UIPointerRouter::Instance().HitTest({960, 540});
  EXPECT_EQ(hit.graphic->Owner(), blocker);
  EXPECT_EQ(hit.handler, nullptr);
  EXPECT_EQ(clicks, 0);
  // Deactivating the blocker takes it out of hit testing at once; no frame is stepped before the
  // next tap.
  blocker->SetActive(false);
  EXPECT_TRUE(app.Tap("Canvas/Button"));
  EXPECT_EQ(clicks, 1);
}

TEST_F(PointerRoutingTest, GraphicWithoutRaycastLetsTapsThrough) {
  SceneObject* canvas = MakeCanvas();
  int clicks = 0;
  MakeButton("Button", canvas, {960, 540}, {300, 100}, &clicks);
  // Glow is created after the button and covers it completely, so it would swallow the tap like
  // the blocker above if it were still a raycast target.
  MakeBox("Glow", canvas, {960, 540}, {600, 600})->GetComponent<Image>()->SetRaycastTarget(false);
  EXPECT_TRUE(app.Tap("Canvas/Button"));
  EXPECT_EQ(clicks, 1);
}

TEST_F(PointerRoutingTest, TapOnAChildGraphicReachesTheButtonAbove) {
  SceneObject* canvas = MakeCanvas();
  int clicks = 0;
  Button* button = MakeButton("Button", canvas, {960, 540}, {300, 100}, &clicks);
  // The icon's position is relative to the button's centre, so it lies at 960 - 100 = 860, within
  // the button's 810..1110.
  MakeBox("Icon", button->Owner(), {-100, 0}, {60, 60});
  SceneObject* label = RectTransform::CreateObject("Label", button->Owner(), {0, 0}, {300, 100});
  label->AddComponent<Text>("OK");
  TapAt({860, 540});                            // on the icon
  // Tap() also succeeds when the named object is a child of the button that handles the tap, so
  // the label's path is accepted here.
  EXPECT_TRUE(app.Tap("Canvas/Button/Label"));  // the label takes no taps: the button does
  EXPECT_EQ(clicks, 2);
}

TEST_F(PointerRoutingTest, NonInteractableButtonsIgnoreTapsButStillCoverWhatIsBelow) {
  struct Case {
    const char* name;
    void (*lock)(Button*);
  };
  // Two ways to lock a button, on the button itself or through a CanvasGroup on its object. Both
  // must give the same result.
  const Case cases[] = {
      {"own switch", [](Button* b) { b->SetInteractable(false); }},
      {"canvas group",
       [](Button* b) { b->Owner()->AddComponent<CanvasGroup>()->SetInteractable(false); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each round builds objects with the same names, so the previous round's scene must go first
    // or "Canvas/Top" would match two buttons.
    Engine::Reset();
    SceneObject* canvas = MakeCanvas();
    int below = 0, locked = 0;
    MakeButton("Below", canvas, {960, 540}, {400, 400}, &below);
    Button* top = MakeButton("Top", canvas, {960, 540}, {200, 200}, &locked);
    c.lock(top);
    EXPECT_FALSE(top->IsInteractable());
    EXPECT_TRUE(app.Tap("Canvas/Top"));  // it is hit ...
    EXPECT_EQ(locked, 0);                // ... but does nothing
    EXPECT_EQ(below, 0);                 // and nothing below gets it
  }
}

TEST_F(PointerRoutingTest, SwitchedOffCanvasNeitherDrawsNorTakesTaps) {
  int back = 0, front = 0;
  SceneObject* low = MakeCanvas("Low", 0);
  MakeButton("Back", low, {500, 500}, {200, 200}, &back);
  SceneObject* popup = MakeCanvas("Popup", 10);
  MakeButton("Front", popup, {500, 500}, {200, 200}, &front);
  // Only the Canvas component is disabled and the popup object stays active. That is enough to
  // remove Front from both hit testing and the draw list, so Back gets the tap despite its lower
  // order.
  popup->GetComponent<Canvas>()->SetEnabled(false);
  EXPECT_FALSE(app.Tap("Popup/Front"));
  EXPECT_TRUE(app.Tap("Low/Back"));
  EXPECT_EQ(front, 0);
  EXPECT_EQ(back, 1);
  DrawList list;
  list.Build();
  EXPECT_TRUE(list.ItemsOf(popup->Find("Front")).empty());
}

TEST_F(PointerRoutingTest, GroupThatDoesNotBlockRaycastsLetsTapsFallThrough) {
  SceneObject* canvas = MakeCanvas();
  int below = 0, above = 0;
  MakeButton("Below", canvas, {500, 500}, {200, 200}, &below);
  SceneObject* overlay = SceneObject::Create("Overlay", canvas);
  // The group sits on the parent, yet it lets taps pass through Above, a child added to it
  // afterwards.
  overlay->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false);
  MakeButton("Above", overlay, {500, 500}, {200, 200}, &above);
  TapAt({500, 500});
  EXPECT_EQ(below, 1);
  EXPECT_EQ(above, 0);
}

TEST_F(PointerRoutingTest, ClickNeedsTheReleaseOnTheSameButton) {
  SceneObject* canvas = MakeCanvas();
  int a = 0, b = 0;
  MakeButton("A", canvas, {300, 500}, {200, 200}, &a);
  MakeButton("B", canvas, {800, 500}, {200, 200}, &b);
  auto& router = UIPointerRouter::Instance();
  // The press starts on A and the release lands on B, 500 away. A misses the release and B never
  // had the press, so neither may click.
  router.Dispatch({PointerPhase::Down, {300, 500}, 0});
  router.Dispatch({PointerPhase::Move, {800, 500}, 0});
  router.Dispatch({PointerPhase::Up, {800, 500}, 0});
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 0);
}

TEST_F(PointerRoutingTest, MaskedPartsTakeNoTapsOutsideTheMask) {
  SceneObject* canvas = MakeCanvas();
  int behind = 0, clipped = 0;
  MakeButton("Behind", canvas, {960, 700}, {400, 200}, &behind);
  // The window spans y 300..500. Tall is centred at 400 + 150 = 550 and reaches 300..800, over
  // Behind's 600..800. It is later in the tree, so without clipping it would take the tap at y
  // 700.
  SceneObject* window = RectTransform::CreateObject("Window", canvas, {960, 400}, {400, 200});
  window->AddComponent<Mask>();
  // Hangs out of the window's bottom edge (y 500) down to y 800.
  MakeButton("Tall", window, {0, 150}, {200, 500}, &clipped);
  TapAt({960, 450});  // inside the window
  TapAt({960, 700});  // below it: the clipped part is not there
  EXPECT_EQ(clipped, 1);
  EXPECT_EQ(behind, 1);
}

TEST_F(PointerRoutingTest, TapByPathFailsForHiddenOrMissingObjects) {
  SceneObject* canvas = MakeCanvas();
  int clicks = 0;
  Button* b = MakeButton("Button", canvas, {960, 540}, {300, 100}, &clicks);
  // The path still names an existing object, so this checks that an inactive target fails in the
  // same way as a path that leads nowhere.
  b->Owner()->SetActive(false);
  EXPECT_FALSE(app.Tap("Canvas/Button"));
  EXPECT_FALSE(app.Tap("Canvas/Nothing"));
  EXPECT_EQ(clicks, 0);
}

}  // namespace
}  // namespace engine
