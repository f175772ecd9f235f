/*
 * Shared fixture that gives each UI test a fresh engine with pointer input, a canvas, a view
 * handler and an alert, plus helpers that act as the user would. Toasts are cleared separately
 * from the engine, before and after each test, so that no message carries over into the next one.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "engine/backends/headless/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Toast.h"
#include "engine/ui/Assets.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIPointerRouter.h"
#include "game/ui/Alert.h"
#include "game/ui/ViewHandler.h"

namespace Game::UI::testing {

// A clean engine with the UI router, a top-left canvas "Canvas", the view handler and the alert.
class GameUiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Engine::Reset();
    engine::Toast::Clear();
    engine::Assets::SetFilesRequired(false);
    engine::PointerRouter::Install(&engine::UIPointerRouter::Instance());
    canvas = engine::SceneObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    handler = engine::SceneObject::Create("Managers")->AddComponent<ViewHandler>();
    // The alert is built under the canvas, so the canvas has to exist first.
    alert = Alert::Build(canvas);
  }
  void TearDown() override {
    engine::Engine::Reset();
    engine::Toast::Clear();
  }
  // The toast on show, empty when none.
  static std::string ToastText() {
    auto current = engine::Toast::Current();
    return current ? current->text : "";
  }
  bool Tap(const std::string& path) { return app.Tap(path); }
  // Pressing the key only supplies the input; the step runs the frame in which the views can react
  // to it.
  void Back() {
    app.PressKey(engine::Key::Escape);
    app.Step();
  }

  engine::HeadlessBackend app;
  engine::SceneObject* canvas = nullptr;
  ViewHandler* handler = nullptr;
  Alert* alert = nullptr;
};

}  // namespace Game::UI::testing
