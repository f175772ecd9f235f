/*
 * Drives the demo scene on the headless backend with simulated taps, key presses and elapsed time,
 * then reads the outcome from ViewHandler, CommonPopup and Alert. Each test starts from a reset
 * engine: SetUp installs the pointer router and registers the scene before loading it by name,
 * since the load looks up that name. Buttons are addressed by their full path from the canvas, so
 * the taps depend on the object names in the scene.
 */
#include <gtest/gtest.h>

#include "engine/backends/headless/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Scenes.h"
#include "engine/platform/Toast.h"
#include "engine/ui/Assets.h"
#include "engine/ui/UIPointerRouter.h"
#include "game/ui/Alert.h"
#include "game/ui/CommonPopup.h"
#include "game/ui/PopupView.h"
#include "game/ui/PopupViewBase.h"
#include "game/ui/UIDemoScene.h"
#include "game/ui/ViewHandler.h"
#include "game/ui/popup/TwoButtonPopupView.h"

namespace Game::UI {
namespace {

class UIDemoSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Engine::Reset();
    engine::Toast::Clear();
    engine::Assets::SetFilesRequired(false);
    engine::PointerRouter::Install(&engine::UIPointerRouter::Instance());
    engine::Scenes::Register(UIDemoScene::kName, &UIDemoScene::Build);
    ASSERT_TRUE(engine::Scenes::Load(UIDemoScene::kName));
    // Gives the loaded scene some frames before a test looks anything up or taps.
    app.RunFor(0.2);
  }
  void TearDown() override { engine::Engine::Reset(); }
  engine::HeadlessBackend app;
};

TEST_F(UIDemoSceneTest, DemoButtonsOpenTheBoxesAndTheBackKeyClosesThem) {
  ViewHandler* handler = ViewHandler::Instance();
  ASSERT_NE(handler, nullptr);
  ASSERT_TRUE(app.Tap("Canvas/DemoBar/OpenTwo"));
  EXPECT_NE(dynamic_cast<Popup::TwoButtonPopupView*>(handler->TopView()), nullptr);
  app.RunFor(0.5);
  ASSERT_TRUE(app.Tap("Canvas/TwoButtonPopup/Root/Window/Box/SecondButton"));
  EXPECT_EQ(handler->OpenViewCount(), 0u);
  app.RunFor(0.5);

  ASSERT_TRUE(app.Tap("Canvas/DemoBar/OpenCommon"));
  EXPECT_TRUE(CommonPopup::Instance()->IsShown());
  ASSERT_TRUE(app.Tap("Canvas/CommonPopup/Box/PositiveButton"));
  EXPECT_FALSE(CommonPopup::Instance()->IsShown());

  // No view is open and the common popup is hidden, so the back key has nothing to close and the
  // quit question comes up.
  app.PressKey(engine::Key::Escape);
  app.Step();
  EXPECT_TRUE(Alert::Instance()->IsVisible());
}

TEST_F(UIDemoSceneTest, GenericPopupIsRegisteredWhileItLives) {
  ViewHandler* handler = ViewHandler::Instance();
  engine::SceneObject* o = engine::SceneObject::Create("Generic");
  auto* popup = o->AddComponent<PopupView>();
  EXPECT_EQ(handler->GetView(GlobalConstants::UIViewType::GenricPopup), popup);
  engine::SceneObject::Destroy(o);
  app.Step();
  EXPECT_FALSE(handler->HasView(GlobalConstants::UIViewType::GenricPopup));
}

TEST_F(UIDemoSceneTest, SelfClosingPopupHidesOnlyItselfOnBack) {
  ViewHandler* handler = ViewHandler::Instance();
  ASSERT_TRUE(app.Tap("Canvas/DemoBar/OpenTwo"));
  engine::SceneObject* o = engine::SceneObject::Create("Tip");
  o->AddComponent<engine::Canvas>();
  auto* tip = o->AddComponent<PopupViewBase>();
  tip->OnBack();
  // The tip hides its own canvas and leaves the handler's stack alone, so the two-button view
  // opened before it still counts as the one open view.
  EXPECT_FALSE(tip->canvas->Enabled());
  EXPECT_EQ(handler->OpenViewCount(), 1u);
}

}  // namespace
}  // namespace Game::UI
