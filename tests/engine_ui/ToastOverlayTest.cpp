/*
 * Checks the overlay that displays queued toasts: which text it shows and for how long, that it is
 * drawn last yet lets taps through, and where its panel sits. Toasts are queued with Toast::Show,
 * and the overlay picks them up as the app runs frames, so each test steps the app before looking
 * at the text or position.
 */
#include "UiTest.h"
#include "engine/platform/Toast.h"
#include "engine/ui/Text.h"
#include "engine/ui/ToastOverlay.h"

namespace engine {
namespace {

using ToastOverlayTest = testing::UiTest;

TEST_F(ToastOverlayTest, ShowsTheCurrentToastAboveEverythingAndTakesNoTaps) {
  int clicks = 0;
  // The canvas has order 100, so the overlay must sort above a high order to be drawn last.
  MakeButton("Button", MakeCanvas("Canvas", 100), {960, 90}, {400, 100}, &clicks);
  ToastOverlay* overlay = ToastOverlay::Create();
  EXPECT_EQ(ToastOverlay::Create(), overlay) << "one overlay";
  Toast::Show("Check Internet Connection!!", 2);
  Toast::Show("Second", 3);
  app.Step();
  EXPECT_EQ(overlay->ShownText(), "Check Internet Connection!!");
  DrawList list;
  list.Build();
  EXPECT_EQ(list.Items().back().text->text, "Check Internet Connection!!") << "drawn last";
  EXPECT_TRUE(app.Tap("Canvas/Button")) << "the toast lets taps through";
  EXPECT_EQ(clicks, 1);
  // The first toast lasts 2 seconds and the second waits behind it; the extra 0.1 carries the run
  // past the change.
  app.RunFor(2.1);
  EXPECT_EQ(overlay->ShownText(), "Second");
  app.RunFor(3.1);
  EXPECT_EQ(overlay->ShownText(), "");
}

TEST_F(ToastOverlayTest, PanelSitsOnTheSceneAnchorOrUnderTheTopBar) {
  ToastOverlay* overlay = ToastOverlay::Create();
  SceneObject* panel = overlay->Owner()->Find("Panel");
  ASSERT_NE(panel, nullptr);
  Toast::Show("No anchor", 1);
  app.Step();
  EXPECT_EQ(panel->WorldPosition(), ToastOverlay::kDefaultCenter);

  // The anchor is read when a toast starts, so one placed later moves the next toast.
  SceneObject* anchor = SceneObject::Create(ToastOverlay::kAnchorName);
  anchor->SetPosition({960, 830});
  app.Step();
  EXPECT_EQ(panel->WorldPosition(), ToastOverlay::kDefaultCenter);
  Toast::Show("Anchored", 1);
  // This toast waits for the 1-second one before it. After 1.1 seconds it has started and is still
  // showing, so the panel has read the anchor.
  app.RunFor(1.1);
  ASSERT_EQ(overlay->ShownText(), "Anchored");
  EXPECT_EQ(panel->WorldPosition(), (Vec2{960, 830}));

  // An inactive anchor counts as no anchor, so the next toast goes back to the default centre.
  anchor->SetActive(false);
  Toast::Show("Anchor hidden", 1);
  app.RunFor(1.1);
  ASSERT_EQ(overlay->ShownText(), "Anchor hidden");
  EXPECT_EQ(panel->WorldPosition(), ToastOverlay::kDefaultCenter);
}

}  // namespace
}  // namespace engine
