/*
 * Tests the slide-by-slide tutorial and the loading bar. The tutorial keeps one slide visible and
 * enables its arrows by position, starting again from the first slide at each load. The loading
 * bar is a plain object stepped by hand: each step reads the fill amount, updates the label, glow
 * and home button, and reports the one moment at which loading should start. Both are wired up in
 * code from bare scene objects.
 */
#include <string>
#include <vector>

#include "GameUiTest.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/LoadingBarProgress.h"
#include "game/ui/StaticTutorialView.h"

namespace Game::UI::testing {
namespace {

using engine::SceneObject;

class StaticTutorialTest : public GameUiTest {
 protected:
  // The root is inactive while the slides and buttons are attached, so the view first wakes with
  // all of them in place. The step afterwards lets it start before a test uses it.
  StaticTutorialView* Build(int slideCount) {
    SceneObject* root = engine::RectTransform::CreateObject("Tutorial", canvas, {960, 540}, {800, 600});
    root->SetActive(false);
    root->AddComponent<engine::Canvas>();
    auto* view = root->AddComponent<StaticTutorialView>();
    for (int i = 0; i < slideCount; ++i)
      view->slides.push_back(
          engine::RectTransform::CreateObject("Slide" + std::to_string(i), root, {0, 0}, {800, 600}));
    view->leftButton = MakeButton(root, "Left");
    view->rightButton = MakeButton(root, "Right");
    root->SetActive(true);
    app.Step();
    return view;
  }
  static engine::Button* MakeButton(SceneObject* parent, const std::string& name) {
    SceneObject* o = engine::RectTransform::CreateObject(name, parent, {0, 0}, {80, 80});
    o->AddComponent<engine::Image>();
    return o->AddComponent<engine::Button>();
  }
  // Returns the index of the visible slide, -1 when none is visible and -2 when there are several.
  // Comparing it with an index therefore also proves that no other slide is showing.
  static int ShownSlide(const StaticTutorialView& view) {
    int shown = -1;
    for (size_t i = 0; i < view.slides.size(); ++i)
      if (view.slides[i]->ActiveSelf()) shown = shown == -1 ? static_cast<int>(i) : -2;
    return shown;
  }
};

TEST_F(StaticTutorialTest, ArrowsFollowTheSlideShown) {
  // The left arrow works only after the first slide and the right one only before the last, so a
  // single slide has neither.
  const struct {
    int slides;
    int rightTaps;
    int expectedSlide;
    bool left, right;
  } cases[] = {
      {3, 0, 0, false, true},
      {3, 1, 1, true, true},
      {3, 2, 2, true, false},
      {3, 5, 2, true, false},  // further taps stay on the last slide
      {1, 0, 0, false, false},
      {1, 1, 0, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.slides) + " slides, " + std::to_string(c.rightTaps) + " taps");
    StaticTutorialView* view = Build(c.slides);
    view->Load();
    // The handler is called directly, so the taps beyond the last slide reach the view even though
    // its button is disabled by then.
    for (int i = 0; i < c.rightTaps; ++i) view->OnClickNext();
    EXPECT_EQ(view->SlideIndex(), c.expectedSlide);
    EXPECT_EQ(ShownSlide(*view), c.expectedSlide);
    EXPECT_EQ(view->leftButton->Interactable(), c.left);
    EXPECT_EQ(view->rightButton->Interactable(), c.right);
    // Removes this case's tutorial, with a step to let the removal take effect, before the next
    // one is built on the same canvas.
    SceneObject::Destroy(view->Owner());
    app.Step();
  }
}

TEST_F(StaticTutorialTest, EveryOpeningStartsOnTheFirstSlide) {
  StaticTutorialView* view = Build(3);
  // Two steps forward and one back lead from 0 to 2 to 1, so the return to 0 after reloading is a
  // real change.
  view->Load();
  view->OnClickNext();
  view->OnClickNext();
  view->OnClickPrevious();
  EXPECT_EQ(view->SlideIndex(), 1);
  view->Unload();
  view->Load();
  EXPECT_EQ(view->SlideIndex(), 0);
  EXPECT_EQ(ShownSlide(*view), 0);
}

TEST_F(StaticTutorialTest, ClosePanelSwitchesTheViewOff) {
  StaticTutorialView* view = Build(2);
  view->ClosePanel();
  EXPECT_FALSE(view->Owner()->ActiveSelf());
}

class LoadingBarTest : public GameUiTest {
 protected:
  void SetUp() override {
    GameUiTest::SetUp();
    SceneObject* barObject = engine::RectTransform::CreateObject("Bar", canvas, {960, 900}, {400, 40});
    // The image sits on the bar object itself, and the glow is its child, so the glow's position
    // is measured from the bar's centre.
    bar.loaderFillImage = barObject->AddComponent<engine::Image>();
    bar.label = engine::RectTransform::CreateObject("Label", canvas, {960, 960}, {200, 40})
                    ->AddComponent<engine::Text>();
    bar.glowTransform = engine::RectTransform::CreateObject("Glow", barObject, {0, 0}, {40, 40});
    SceneObject* home = engine::RectTransform::CreateObject("Home", canvas, {100, 100}, {80, 80});
    home->AddComponent<engine::Image>();
    bar.homeButton = home->AddComponent<engine::Button>();
  }
  // Sets the fill and takes one step. The result is true only in the step that should start the
  // load, and that step also clears the cancellable flag passed to it.
  bool StepAt(float fill) {
    bar.loaderFillImage->SetFillAmount(fill);
    return bar.Step(cancellable);
  }
  LoadingBarProgress bar;
  bool cancellable = true;
};

TEST_F(LoadingBarTest, PercentageRoundsHalvesToEven) {
  const struct {
    float fill;
    // Eighths are exact in binary, so these are true halves: 12.5 goes down to 12 and 37.5 up to
    // 38, each to the even neighbour.
    int percent;
  } cases[] = {{0, 0}, {0.125f, 12}, {0.375f, 38}, {0.625f, 62}, {0.875f, 88}, {1, 100}};
  for (const auto& c : cases) EXPECT_EQ(LoadingBarProgress::Percentage(c.fill), c.percent) << c.fill;
}

TEST_F(LoadingBarTest, LoadStartsOnceWhenTheBarJumpsPastEighty) {
  EXPECT_FALSE(StepAt(0.79f));
  EXPECT_TRUE(cancellable);
  EXPECT_TRUE(bar.homeButton->Interactable());
  // The fill goes from 0.79 to 0.81 without landing on 0.80, so the trigger has to be a crossing
  // and not an exact match. From here on cancelling is off and later steps report nothing.
  EXPECT_TRUE(StepAt(0.81f));
  EXPECT_EQ(bar.label->GetText(), "81%");
  EXPECT_FALSE(cancellable);
  EXPECT_FALSE(bar.homeButton->Interactable());
  EXPECT_FALSE(StepAt(0.9f));
  EXPECT_FALSE(StepAt(1.0f));
  EXPECT_EQ(bar.label->GetText(), "100%");
}

TEST_F(LoadingBarTest, GlowRidesTheFrontEdge) {
  StepAt(0.5f);
  // The bar is 400 wide around its centre: the front edge at half is x = 0, the glow 5 behind.
  EXPECT_FLOAT_EQ(bar.glowTransform->GetTransform().position.x, -5);
  // When full, the front edge is 200 right of the centre, and 5 less gives 195.
  StepAt(1);
  EXPECT_FLOAT_EQ(bar.glowTransform->GetTransform().position.x, 195);
}

TEST_F(LoadingBarTest, ResetEmptiesTheBar) {
  StepAt(0.5f);
  // The label is back at "0%" without another step.
  bar.Reset(true);
  EXPECT_FLOAT_EQ(bar.loaderFillImage->FillAmount(), 0);
  EXPECT_EQ(bar.label->GetText(), "0%");
}

}  // namespace
}  // namespace Game::UI::testing
