/*
 * Queues two toasts and follows the overlay as it shows them one after the other, above a canvas
 * of order 100 and without taking taps.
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
  // The second toast's 3 seconds begin once the first has gone; the extra 0.1 carries each wait
  // past the end.
  app.RunFor(2.1);
  EXPECT_EQ(overlay->ShownText(), "Second");
  app.RunFor(3.1);
  EXPECT_EQ(overlay->ShownText(), "");
}

}  // namespace
}  // namespace engine
