/*
 * Covers the game's message boxes: the shared timed box, the yes/no alert, the popups with one,
 * two or three buttons, the confirmation popup and the sliding banner. The usual path is to show a
 * box with texts and callbacks, let app time pass, tap a button by its scene path, then check the
 * callbacks and whether the box is still open. The boxes differ in who closes them and in when
 * they are registered with the view handler, and much of what is checked here concerns those
 * differences. Callbacks from an earlier showing must not run in a later one.
 */
#include <string>
#include <vector>

#include "GameUiTest.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "game/ui/CommonPopup.h"
#include "game/ui/PopupHandler.h"
#include "game/ui/popup/ConfirmationPopupView.h"
#include "game/ui/popup/OneButtonPopup.h"
#include "game/ui/popup/ThreeButtonPopupView.h"
#include "game/ui/popup/TwoButtonPopupView.h"

namespace Game::UI::testing {
namespace {

using GlobalConstants::UIViewType;
using Popup::ConfirmationPopupView;
using Popup::OneButtonPopup;
using Popup::ThreeButtonPopupView;
using Popup::TwoButtonPopupView;

class CommonPopupTest : public GameUiTest {
 protected:
  void SetUp() override {
    GameUiTest::SetUp();
    popup = CommonPopup::Build(canvas);
  }
  CommonPopup* popup = nullptr;
  const std::string kBox = "Canvas/CommonPopup/Box/";
};

TEST_F(CommonPopupTest, TimedBoxClosesItselfAndTheNextStartsClean) {
  int hidden = 0, positive = 0;
  // The fields are the seconds until it closes itself, title, body, positive label, negative
  // label, positive action, negative action and the action run on hiding.
  popup->ShowPopup({3,
                    "Level Up",
                    "You reached level 2",
                    "Collect",
                    "",
                    [&] { ++positive; },
                    {},
                    [&] { ++hidden; }});
  // 2.9 seconds is just short of the 3 second limit, and the further 0.2 passes it.
  app.RunFor(2.9);
  EXPECT_TRUE(popup->IsShown());
  EXPECT_EQ(hidden, 0);
  app.RunFor(0.2);
  EXPECT_FALSE(popup->IsShown());
  EXPECT_EQ(hidden, 1);
  // Closing empties the texts and removes the button's listener, so the next box starts from
  // nothing.
  EXPECT_EQ(popup->titleText->GetText(), "");
  EXPECT_EQ(popup->bodyText->GetText(), "");
  EXPECT_EQ(popup->positiveBtnText->GetText(), "");
  EXPECT_EQ(popup->positiveBtn->OnClick().ListenerCount(), 0);

  int second = 0;
  // Zero seconds means no automatic close, so this box waits for the tap.
  popup->ShowPopup({0, "", "Not enough GC", "OK", "", [&] { ++second; }, {}, {}});
  ASSERT_TRUE(Tap(kBox + "PositiveButton"));
  EXPECT_EQ(second, 1);
  EXPECT_EQ(positive, 0);  // no stale handler of the first box
}

// The action decides, not the label: "Cancel" is given as a label, but with no action behind it
// its button stays hidden.
TEST_F(CommonPopupTest, OnlyTheButtonsWithAnActionShow) {
  int taps = 0;
  popup->ShowPopup({0, "Oops", "Not enough GC", "OK", "Cancel", [&] { ++taps; }, {}, {}});
  EXPECT_TRUE(popup->positiveBtn->Owner()->ActiveSelf());
  EXPECT_FALSE(popup->negativeBtn->Owner()->ActiveSelf());
  EXPECT_EQ(popup->positiveBtnText->GetText(), "OK");
  ASSERT_TRUE(Tap(kBox + "PositiveButton"));
  EXPECT_EQ(taps, 1);
  EXPECT_FALSE(popup->IsShown());
  // The result of the tap is left unchecked because no target is expected; the unchanged count is
  // the proof.
  Tap(kBox + "PositiveButton");  // hidden: the tap reaches nothing
  EXPECT_EQ(taps, 1);
}

TEST_F(CommonPopupTest, ManualHideCancelsThePendingAutomaticClose) {
  int hidden = 0;
  popup->ShowPopup({2, "", "first", "", "", {}, {}, [&] { ++hidden; }});
  // Hiding this way does not run the hide action, so the count stays at zero.
  popup->HidePopup(true);
  popup->ShowPopup({0, "", "second", "", "", {}, {}, {}});
  // Three seconds is past the first box's limit of two. A timer left running from it would close
  // the second box here.
  app.RunFor(3);
  EXPECT_TRUE(popup->IsShown());
  EXPECT_EQ(hidden, 0);
}

TEST_F(CommonPopupTest, BackKeyLeavesTheBoxOpen) {
  popup->ShowPopup({0, "", "Update required", "", "", {}, {}, {}});
  Back();
  EXPECT_TRUE(popup->IsShown());
}

class AlertTest : public GameUiTest {
 protected:
  // Gives the box half a second to open before a test taps on it.
  void Open() { app.RunFor(0.5); }
  // A tap in the screen's corner, off the box.
  void TapOutside() {
    // Sends raw pointer events at one point, since there is no object path to tap for an empty
    // spot.
    auto& router = engine::UIPointerRouter::Instance();
    router.Dispatch({engine::PointerPhase::Down, {40, 40}, 0});
    router.Dispatch({engine::PointerPhase::Up, {40, 40}, 0});
  }
  const std::string kBox = "Canvas/Alert/Root/Window/Box/";
  std::vector<bool> answers;
  // Each answer is appended, so an empty list means that the callback never ran and a single entry
  // that it ran once. The callback captures the fixture and must not be used after the test.
  std::function<void(bool)> Record() {
    return [this](bool yes) { answers.push_back(yes); };
  }
};

TEST_F(AlertTest, EmptyLeftLabelShowsOnlyTheRightButton) {
  // The arguments after the message are the seconds until it hides itself, whether an outside tap
  // closes it, the callback, and the left and right labels. The right button answers false even
  // when it is the only one.
  alert->Show("Title", "Message", 0, false, Record(), "", "OK");
  EXPECT_FALSE(alert->leftBtn->ActiveSelf());
  EXPECT_TRUE(alert->rightBtn->ActiveSelf());
  Open();
  ASSERT_TRUE(Tap(kBox + "RightButton"));
  EXPECT_EQ(answers, std::vector<bool>{false});
}

TEST_F(AlertTest, OutsideTapAnswersNoOnlyWhenAllowed) {
  alert->Show("T", "M", 0, false, Record(), "Yes", "No");
  Open();
  TapOutside();
  EXPECT_TRUE(answers.empty());
  EXPECT_TRUE(alert->IsVisible());
  // An alert still on screen would make the next Show be ignored, so the first is removed and
  // given time to go. This adds no answer, or the list below would hold two entries.
  alert->ForceHide();
  app.RunFor(0.5);

  alert->Show("T", "M", 0, true, Record(), "Yes", "No");
  Open();
  TapOutside();
  EXPECT_EQ(answers, std::vector<bool>{false});
  EXPECT_FALSE(alert->IsVisible());
}

TEST_F(AlertTest, SecondRequestWhileShownIsIgnored) {
  alert->Show("First", "M", 0, false, Record(), "Yes", "No");
  // Records whether the refused request's callback is ever run. The first alert must keep both its
  // title and its own callback.
  bool secondRan = false;
  alert->Show(
      "Second", "M", 0, false, [&](bool) { secondRan = true; }, "A", "B");
  EXPECT_EQ(alert->titleTxt->GetText(), "First");
  Open();
  ASSERT_TRUE(Tap(kBox + "LeftButton"));
  EXPECT_EQ(answers, std::vector<bool>{true});
  EXPECT_FALSE(secondRan);
}

// Callers that wait for an answer get none when the time runs out.
TEST_F(AlertTest, AutomaticHideAnswersNothing) {
  alert->Show("T", "M", 2, false, Record(), "Yes", "No");
  app.RunFor(2.1);
  EXPECT_FALSE(alert->IsVisible());
  EXPECT_TRUE(answers.empty());
}

TEST_F(GameUiTest, TwoButtonPopupFillsLinesWiresButtonsAndRegistersWhileShown) {
  TwoButtonPopupView* popup = TwoButtonPopupView::Build(canvas);
  // Only two lines are passed to Show, so the third text keeps what it had: lines beyond the given
  // ones are neither cleared nor hidden by an empty string.
  popup->messageTexts[2]->SetText("kept");
  EXPECT_FALSE(handler->HasView(UIViewType::TwoButtonPopup));
  int okay = 0, cancel = 0;
  popup->Show(
      {"Log out?", "Your guest data will be deleted."}, [&] { ++okay; }, [&] { ++cancel; });
  EXPECT_EQ(popup->messageTexts[0]->GetText(), "Log out?");
  EXPECT_EQ(popup->messageTexts[1]->GetText(), "Your guest data will be deleted.");
  EXPECT_EQ(popup->messageTexts[2]->GetText(), "kept");
  EXPECT_EQ(handler->TopView(), popup);
  app.RunFor(0.5);
  const std::string box = "Canvas/TwoButtonPopup/Root/Window/Box/";
  ASSERT_TRUE(Tap(box + "FirstButton"));
  // Reachable only because the first tap left the popup open; closing is up to the caller.
  ASSERT_TRUE(Tap(box + "SecondButton"));
  EXPECT_EQ(okay, 1);
  EXPECT_EQ(cancel, 1);
  EXPECT_EQ(handler->TopView(), popup);  // it does not close itself
  popup->Hide();
  EXPECT_FALSE(handler->HasView(UIViewType::TwoButtonPopup));
  EXPECT_EQ(handler->OpenViewCount(), 0u);
}

TEST_F(GameUiTest, PopupShownWithoutActionsHasInertButtons) {
  TwoButtonPopupView* popup = TwoButtonPopupView::Build(canvas);
  int earlier = 0;
  // Leaves an action behind on the first button. The second showing has none, and tapping the
  // button then must not run the old one.
  popup->Show({"a"}, [&] { ++earlier; }, {});
  popup->Hide();
  popup->Show({"b"}, {}, {});
  app.RunFor(0.5);
  ASSERT_TRUE(Tap("Canvas/TwoButtonPopup/Root/Window/Box/FirstButton"));
  EXPECT_EQ(earlier, 0);
}

TEST_F(GameUiTest, OneButtonPopupIsInteractableAgainAtEachShow) {
  OneButtonPopup* popup = OneButtonPopup::Build(canvas);
  // Disabled before showing, so the check proves that Show itself turns the button on again.
  popup->SetButtonInteractable(false);
  popup->Show({"Reward claimed"}, {});
  EXPECT_TRUE(popup->firstButton->Interactable());
  EXPECT_TRUE(handler->HasView(UIViewType::OneButtonPopup));
}

TEST_F(GameUiTest, ThreeButtonPopupNamesItsButtons) {
  ThreeButtonPopupView* popup = ThreeButtonPopupView::Build(canvas);
  std::vector<int> taps;
  popup->Show(
      {"Link your account"}, {"Google", "Facebook", "Later"}, [&] { taps.push_back(1); },
      [&] { taps.push_back(2); }, [&] { taps.push_back(3); });
  ASSERT_EQ(popup->buttonTexts.size(), 3u);
  EXPECT_EQ(popup->buttonTexts[0]->GetText(), "Google");
  EXPECT_EQ(popup->buttonTexts[1]->GetText(), "Facebook");
  EXPECT_EQ(popup->buttonTexts[2]->GetText(), "Later");
  app.RunFor(0.5);
  const std::string box = "Canvas/ThreeButtonPopup/Root/Window/Box/";
  // Tapped out of order, so that the result {3, 1} shows each button running its own action.
  Tap(box + "ThirdButton");
  Tap(box + "FirstButton");
  EXPECT_EQ(taps, (std::vector<int>{3, 1}));
  popup->Hide();
  EXPECT_FALSE(handler->HasView(UIViewType::ThreeButtonPopup));
}

// Unlike the two and three button popups, this one is registered as soon as it is built and stays
// so after hiding. Only the count of open views drops to zero.
TEST_F(GameUiTest, ConfirmationPopupRegistersOnceAndHideOnlyCloses) {
  ConfirmationPopupView* popup = ConfirmationPopupView::Build(canvas);
  EXPECT_EQ(handler->GetView(UIViewType::ConfirmationPopup), popup);
  bool okay = false;
  popup->Show("Delete account?", [&] { okay = true; }, {});
  EXPECT_EQ(popup->message->GetText(), "Delete account?");
  app.RunFor(0.5);
  ASSERT_TRUE(Tap("Canvas/ConfirmationPopup/Root/Window/Box/OkayButton"));
  EXPECT_TRUE(okay);
  popup->Hide();
  EXPECT_EQ(handler->OpenViewCount(), 0u);
  EXPECT_EQ(handler->GetView(UIViewType::ConfirmationPopup), popup);
}

// The banner waits off its end position at height 1080, slides in, stays for the delay and slides
// back. Its action runs once, after the way out, not when the delay ends.
TEST_F(GameUiTest, PopupHandlerSlidesInOutAfterTheDelayThenRunsTheAction) {
  PopupHandler* banner = PopupHandler::Build(canvas, "FreeSpins", "FREE SPINS");
  engine::SceneObject* panel = banner->popupPanel.Get();
  EXPECT_FALSE(panel->ActiveSelf());
  EXPECT_EQ(panel->Position().y, 1080);
  int closed = 0;
  banner->Show([&] { ++closed; }, 2);
  EXPECT_TRUE(panel->ActiveSelf());
  EXPECT_TRUE(banner->blocker->ActiveSelf());
  app.RunFor(banner->startAnimationDuration + 0.05);
  EXPECT_EQ(panel->Position(), banner->endPosition);
  EXPECT_FLOAT_EQ(banner->canvasGroup->Alpha(), 1);
  // Together with the run above this makes 2.05 seconds since Show, whatever the length of the
  // first slide. The action must still be waiting for the closing slide.
  app.RunFor(2.0 - banner->startAnimationDuration);
  EXPECT_EQ(closed, 0);
  app.RunFor(banner->endAnimationDuration + 0.1);
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(panel->ActiveSelf());
  EXPECT_FALSE(banner->blocker->ActiveSelf());
  EXPECT_EQ(panel->Position(), banner->startPosition);
}

TEST_F(GameUiTest, PopupHandlerButtonsCloseItOrRunTheirOwnActions) {
  PopupHandler* banner = PopupHandler::Build(canvas, "Win", "WIN");
  // With a delay of zero the banner does not close by itself; it is still there to be tapped a
  // second later.
  banner->Show({}, 0);
  app.RunFor(1);
  ASSERT_TRUE(Tap("Canvas/Win/Panel/CloseButton"));
  app.RunFor(1);
  EXPECT_FALSE(banner->popupPanel->ActiveSelf());

  int own = 0;
  // An action set for the button replaces the built-in closing, so the banner remains open after
  // the tap.
  banner->SetButtonAction({[&] { ++own; }});
  banner->Show({}, 0);
  app.RunFor(1);
  ASSERT_TRUE(Tap("Canvas/Win/Panel/CloseButton"));
  app.RunFor(1);
  EXPECT_EQ(own, 1);
  EXPECT_TRUE(banner->popupPanel->ActiveSelf());
}

}  // namespace
}  // namespace Game::UI::testing
