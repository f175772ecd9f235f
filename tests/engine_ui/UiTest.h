#pragma once
#include <gtest/gtest.h>

#include <string>

#include "engine/backends/headless/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Assets.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIPointerRouter.h"

namespace engine::testing {

// A clean engine with the UI router installed, and builders for the usual test objects.
class UiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Reset();
    Assets::SetFilesRequired(false);
    PointerRouter::Install(&UIPointerRouter::Instance());
  }
  void TearDown() override { Engine::Reset(); }

  static SceneObject* MakeCanvas(const std::string& name = "Canvas", int order = 0) {
    SceneObject* o = SceneObject::Create(name);
    o->AddComponent<Canvas>()->SetSortingOrder(order);
    return o;
  }
  // An object with an Image filling `size` around `center`.
  static SceneObject* MakeBox(const std::string& name, SceneObject* parent, Vec2 center,
                              Vec2 size) {
    SceneObject* o = RectTransform::CreateObject(name, parent, center, size);
    o->AddComponent<Image>();
    return o;
  }
  // A button that counts its clicks in `*clicks`.
  static Button* MakeButton(const std::string& name, SceneObject* parent, Vec2 center, Vec2 size,
                            int* clicks) {
    auto* b = MakeBox(name, parent, center, size)->AddComponent<Button>();
    b->OnClick().AddListener([clicks] { ++*clicks; });
    return b;
  }

  HeadlessBackend app;
};

}  // namespace engine::testing
