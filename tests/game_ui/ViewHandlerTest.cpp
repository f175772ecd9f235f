/*
 * Drives the ViewHandler's stack of open views with back presses and direct calls, then checks
 * what is drawn, what stays on the stack and when the quit question comes up. The handler, alert,
 * canvas and app come from the GameUiTest fixture. Test views register themselves with the handler
 * as they are created, so a view must exist before it can be loaded by type. Views drawn by a
 * plain canvas change state at once, while popups and the alert need the app to run for their
 * animation before their content is checked.
 */
#include <string>
#include <vector>

#include "GameUiTest.h"
#include "engine/core/Input.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/UIBuilder.h"
#include "game/ui/UIViewBase.h"
#include "game/ui/ViewEntry.h"

namespace Game::UI::testing {
namespace {

using engine::SceneObject;
using GlobalConstants::UIViewType;

// A view that registers as `type` when created and counts its loads and unloads.
class CountingView : public UIViewBase {
 public:
  UIViewType type = UIViewType::None;
  int loads = 0, unloads = 0;
  void Load() override {
    UIViewBase::Load();
    ++loads;
  }
  void Unload() override {
    UIViewBase::Unload();
    ++unloads;
  }

 protected:
  void OnCreate() override {
    UIViewBase::OnCreate();
    // Registration uses the type as it stands at this moment, so the type has to be set before the
    // object becomes active. With no handler the view is simply left unregistered.
    if (auto* h = ViewHandler::Instance()) h->RegisterView(this, type);
  }
};

class ViewHandlerTest : public GameUiTest {
 protected:
  // A view drawn by its own canvas (no animator), hidden at start.
  CountingView* CanvasView(const std::string& name, UIViewType type) {
    SceneObject* o = engine::RectTransform::CreateObject(name, canvas, {960, 540}, {400, 300});
    // Inactive while the component is added, so that OnCreate runs at SetActive(true) below, when
    // the type is already in place. Otherwise the view would register as None.
    o->SetActive(false);
    o->AddComponent<engine::Canvas>()->SetEnabled(false);
    auto* view = o->AddComponent<CountingView>();
    view->type = type;
    o->SetActive(true);
    return view;
  }
  // A view opened and closed by the popup animator.
  CountingView* AnimatedView(const std::string& name, UIViewType type) {
    SceneObject* o = UIBuilder::PopupRoot(name, canvas, 100);
    o->SetActive(false);
    auto* view = o->AddComponent<CountingView>();
    view->type = type;
    o->SetActive(true);
    return view;
  }
  // Tells open from closed for canvas views only; the canvas of an animated view stays enabled
  // after it closes.
  static bool Drawn(CountingView* v) { return v->canvas->Enabled(); }
};

TEST_F(ViewHandlerTest, BackKeyClosesViewsInReverseOrderThenAsksToQuit) {
  CountingView* settings = CanvasView("Settings", UIViewType::Settings);
  CountingView* profile = CanvasView("Profile", UIViewType::Profile);
  // Settings goes on first, so Profile is the top view and the first to close.
  ASSERT_TRUE(handler->Load(UIViewType::Settings));
  ASSERT_TRUE(handler->Load(UIViewType::Profile));
  EXPECT_TRUE(Drawn(settings) && Drawn(profile));

  Back();
  EXPECT_FALSE(Drawn(profile));
  EXPECT_TRUE(Drawn(settings));
  EXPECT_FALSE(alert->IsVisible());
  Back();
  EXPECT_FALSE(Drawn(settings));
  EXPECT_EQ(handler->OpenViewCount(), 0u);
  // The press that closes the last view does not ask as well; the question takes a press of its
  // own on an empty stack.
  EXPECT_FALSE(alert->IsVisible());

  Back();
  ASSERT_TRUE(alert->IsVisible());
  EXPECT_EQ(alert->titleTxt->GetText(), "Confirm Exit");
  EXPECT_EQ(alert->msgTxt->GetText(), "Are you sure you want to quit the game?");
  EXPECT_EQ(alert->btnLeftTxt->GetText(), "Quit");
  EXPECT_EQ(alert->btnRightTxt->GetText(), "Cancel");
  // One unload each shows that the third press did not close a view a second time.
  EXPECT_EQ(settings->unloads, 1);
  EXPECT_EQ(profile->unloads, 1);
}

struct QuitCase {
  const char* name;
  const char* button;
  bool quitOnDesktop;
  bool quits;
};

// The fixture already derives from a gtest Test, so only the parameter interface is mixed in.
class QuitQuestionTest : public ViewHandlerTest, public ::testing::WithParamInterface<QuitCase> {};

TEST_P(QuitQuestionTest, AnswerDecidesWhetherTheAppEnds) {
  const QuitCase& c = GetParam();
  handler->quitOnDesktop = c.quitOnDesktop;
  Back();
  app.RunFor(0.5);  // the box animates in
  ASSERT_TRUE(Tap(std::string("Canvas/Alert/Root/Window/Box/") + c.button));
  EXPECT_EQ(engine::Engine::QuitRequested(), c.quits);
  // The alert counts as hidden right after the tap, before its content has gone inactive; that is
  // checked after another half second.
  EXPECT_FALSE(alert->IsVisible());
  app.RunFor(0.5);
  EXPECT_FALSE(engine::Engine::Find("Canvas/Alert/Root")->ActiveSelf());
}

// The last case taps the same button as the first with quitOnDesktop off: no quit is requested,
// yet the alert still closes.
INSTANTIATE_TEST_SUITE_P(Answers, QuitQuestionTest,
                         ::testing::Values(QuitCase{"Quit", "LeftButton", true, true},
                                           QuitCase{"Cancel", "RightButton", true, false},
                                           QuitCase{"QuitOnPhoneOnly", "LeftButton", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The back key answers the quit question as Cancel does; the next press asks again.
TEST_F(ViewHandlerTest, BackKeyWhileTheQuestionShowsCancelsIt) {
  Back();
  ASSERT_TRUE(alert->IsVisible());
  app.RunFor(0.5);
  Back();
  EXPECT_FALSE(alert->IsVisible());
  EXPECT_FALSE(engine::Engine::QuitRequested());
  app.RunFor(0.5);
  EXPECT_FALSE(engine::Engine::Find("Canvas/Alert/Root")->ActiveSelf());
  Back();
  EXPECT_TRUE(alert->IsVisible());
  EXPECT_FALSE(engine::Engine::QuitRequested());
}

// A view that goes with its scene leaves the stack: the next back press is not spent on it.
TEST_F(ViewHandlerTest, AViewDestroyedWhileOpenLeavesTheStack) {
  CountingView* settings = CanvasView("Settings", UIViewType::Settings);
  CountingView* loading = CanvasView("Loading", UIViewType::FPLoading);
  ASSERT_TRUE(handler->Load(UIViewType::Settings));
  ASSERT_TRUE(handler->Load(UIViewType::FPLoading));
  // The object goes without an Unload call, so the stack has to drop the view by itself. The step
  // lets the destruction take effect before the count is read.
  SceneObject::Destroy(loading->Owner());
  app.Step();
  EXPECT_EQ(handler->OpenViewCount(), 1u);
  EXPECT_EQ(handler->TopView(), settings);
  Back();
  EXPECT_FALSE(Drawn(settings));
  EXPECT_FALSE(alert->IsVisible());
  Back();
  EXPECT_TRUE(alert->IsVisible()) << "nothing open: the next press asks to quit";
}

TEST_F(ViewHandlerTest, EmptyStackWithoutAlertDoesNothing) {
  engine::SceneObject::Destroy(alert->Owner());
  app.Step();
  // Unload on an empty stack would normally raise the question. With the alert gone it must
  // neither fail on the missing object nor quit without asking.
  handler->Unload();
  EXPECT_FALSE(engine::Engine::QuitRequested());
}

TEST_F(ViewHandlerTest, RegistryKeepsTheFirstViewOfAType) {
  CountingView* first = CanvasView("First", UIViewType::Share);
  CountingView* second = CanvasView("Second", UIViewType::Share);
  EXPECT_EQ(handler->GetView(UIViewType::Share), first);
  // Unregistering names both view and type: a view that is not the one held for that type cannot
  // remove the entry of the one that is.
  handler->UnRegisterView(second, UIViewType::Share);
  EXPECT_EQ(handler->GetView(UIViewType::Share), first);
  handler->UnRegisterView(first, UIViewType::Share);
  EXPECT_EQ(handler->GetView(UIViewType::Share), nullptr);
}

TEST_F(ViewHandlerTest, LoadOfAnUnregisteredTypeLeavesTheStack) {
  CanvasView("Settings", UIViewType::Settings);
  handler->Load(UIViewType::Settings);
  // Settings is already open, so a failed load must leave the count at one, neither closing the
  // open view nor pushing an empty entry.
  EXPECT_FALSE(handler->Load(UIViewType::LeaderBoard));
  EXPECT_EQ(handler->OpenViewCount(), 1u);
}

TEST_F(ViewHandlerTest, ViewWithoutAnimatorOpensByItsCanvas) {
  CountingView* view = CanvasView("Plain", UIViewType::Share);
  EXPECT_FALSE(view->animator);
  // Loads by pointer, which needs no lookup by type.
  handler->Load(view);
  EXPECT_TRUE(Drawn(view));
  handler->Unload();
  EXPECT_FALSE(Drawn(view));
}

TEST_F(ViewHandlerTest, AnimatedViewOpensAndClosesThroughItsTriggers) {
  CountingView* view = AnimatedView("Animated", UIViewType::Share);
  // The animator shows and hides this child, so its active flag tells whether the popup is open.
  SceneObject* content = view->Owner()->Find("Root");
  EXPECT_FALSE(content->ActiveSelf());
  handler->Load(UIViewType::Share);
  app.RunFor(0.5);
  EXPECT_TRUE(content->ActiveSelf());
  EXPECT_EQ(view->animator->CurrentState(), "Shown");
  EXPECT_TRUE(view->canvas->Enabled());
  Back();
  app.RunFor(0.5);
  EXPECT_FALSE(content->ActiveSelf());
  EXPECT_EQ(view->animator->CurrentState(), "Hidden");
  EXPECT_TRUE(view->canvas->Enabled());  // the animator hides it, not the canvas
}

TEST_F(ViewHandlerTest, OnBackClosesTheTopViewNotItself) {
  CountingView* a = CanvasView("A", UIViewType::Settings);
  CountingView* b = CanvasView("B", UIViewType::Profile);
  handler->Load(a);
  handler->Load(b);
  // The call is made on the lower view, yet b is the one unloaded, because OnBack closes whatever
  // is on top.
  a->OnBack();
  EXPECT_EQ(b->unloads, 1);
  EXPECT_EQ(a->unloads, 0);
  EXPECT_EQ(handler->TopView(), a);
}

TEST_F(ViewHandlerTest, EntryOpensARegisteredViewOrToastsComingSoon) {
  EXPECT_FALSE(ViewEntry::Open(UIViewType::Settings, "Settings"));
  // The label passed to Open is used to build the toast text. Once a view of that type is
  // registered, the same call loads it and returns true.
  EXPECT_EQ(ToastText(), "Settings coming soon!");
  CountingView* view = CanvasView("Settings", UIViewType::Settings);
  EXPECT_TRUE(ViewEntry::Open(UIViewType::Settings, "Settings"));
  EXPECT_EQ(view->loads, 1);
}

}  // namespace
}  // namespace Game::UI::testing
