/*
 * Checks that a camera's orthographic size is fitted so that a whole image stays in view on any
 * screen shape. The adjuster finds the main camera and sets its size on the first step after it is
 * created, so a test sets the screen size and image size before app.Step(). The last test covers
 * how the main camera is chosen.
 */
#include <gtest/gtest.h>

#include "engine/backends/headless/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"
#include "game/frame/Camera.h"
#include "game/frame/CameraOrthoSizeAdjuster.h"

namespace Game::Utility {
namespace {

using engine::Engine;
using engine::SceneObject;
using engine::Screen;

class CameraOrthoSizeAdjusterTest : public ::testing::Test {
 protected:
  void SetUp() override { Engine::Reset(); }
  void TearDown() override {
    Engine::Reset();
    // The screen size is static and is put back separately from the engine reset, so later tests
    // start from 1920x1080.
    Screen::SetSize(1920, 1080);
  }
  engine::HeadlessBackend app;
};

struct FitCase {
  const char* name;
  int screenWidth, screenHeight;
  engine::Vec2 image;
  float halfHeight;
};

TEST_F(CameraOrthoSizeAdjusterTest, WholeImageStaysVisible) {
  // The half height is the larger of image height / 2 and image width / 2 / aspect. At 1440x1080
  // the aspect is 1.333, so 960 / 1.333 = 720 beats 540. For the tall image, 1000 beats 500 /
  // 1.778 = 281.
  const FitCase cases[] = {
      {"wider screen fits the height", 2400, 1080, {1920, 1080}, 540},
      {"same aspect fits both", 1280, 720, {1920, 1080}, 540},
      {"narrower screen fits the width", 1440, 1080, {1920, 1080}, 720},
      {"portrait screen fits the width", 1080, 1920, {1920, 1080}, 1706.6666f},
      {"tall image on a wide screen", 1920, 1080, {1000, 2000}, 1000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Removes the previous round's camera, which would otherwise still be the first enabled one.
    Engine::Reset();
    Screen::SetSize(c.screenWidth, c.screenHeight);
    auto* camera = SceneObject::Create("Main Camera")->AddComponent<Camera>();
    auto* adjuster = SceneObject::Create("Background")->AddComponent<CameraOrthoSizeAdjuster>();
    adjuster->targetSize = c.image;
    app.Step();
    EXPECT_NEAR(camera->orthographicSize, c.halfHeight, 0.01f);

    // Both visible extents cover the image.
    const float halfWidth = camera->orthographicSize * Screen::Aspect();
    // The 0.01 absorbs float rounding where an extent matches the image exactly.
    EXPECT_GE(halfWidth * 2 + 0.01f, c.image.x);
    EXPECT_GE(camera->orthographicSize * 2 + 0.01f, c.image.y);
  }
}

TEST_F(CameraOrthoSizeAdjusterTest, FitsOnlyOnceWhenItStarts) {
  Screen::SetSize(1440, 1080);
  auto* camera = SceneObject::Create("Main Camera")->AddComponent<Camera>();
  SceneObject::Create("Background")->AddComponent<CameraOrthoSizeAdjuster>();
  app.Step();
  Screen::SetSize(2400, 1080);
  // A second fit would give 540 on this wider screen; the size must stay at 720.
  app.Step();
  EXPECT_NEAR(camera->orthographicSize, 720, 0.01f);
}

TEST_F(CameraOrthoSizeAdjusterTest, MainCameraIsTheFirstEnabledOne) {
  auto* first = SceneObject::Create("A")->AddComponent<Camera>();
  auto* second = SceneObject::Create("B")->AddComponent<Camera>();
  EXPECT_EQ(Camera::Main(), first);
  first->Owner()->SetActive(false);
  EXPECT_EQ(Camera::Main(), second);
  // The first camera is still inactive at this point, so no candidate is left.
  SceneObject::Destroy(second->Owner());
  EXPECT_EQ(Camera::Main(), nullptr);
}

}  // namespace
}  // namespace Game::Utility
