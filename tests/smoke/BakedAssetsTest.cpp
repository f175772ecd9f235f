#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/backends/sdl/SdlImage.h"
#include "engine/core/Engine.h"
#include "engine/ui/Assets.h"

namespace engine {
namespace {

// Every sprite and sound the baker lists loads through the asset library, with the size and
// length the manifest promises, and every picture decodes.
class BakedAssetsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Reset();
    Assets::Clear();
    Assets::SetDirectory({});
    Assets::SetFilesRequired(true);
    if (Assets::ManifestSprites().empty())
      GTEST_SKIP() << "nothing baked in " << Assets::Directory();
  }
  void TearDown() override {
    Assets::SetFilesRequired(false);
    Assets::Clear();
    Engine::Reset();
  }
};

TEST_F(BakedAssetsTest, EverySpriteLoadsAndDecodes) {
  int checked = 0;
  for (const std::string& name : Assets::ManifestSprites()) {
    SCOPED_TRACE(name);
    auto sprite = Assets::LoadSprite(name);  // throws MissingAssetError for a missing file
    SdlImage::Pixels px;
    std::string error;
    ASSERT_TRUE(SdlImage::Read(sprite->file, px, error)) << error;
    EXPECT_EQ(px.width, sprite->width);
    EXPECT_EQ(px.height, sprite->height);
    EXPECT_LE(sprite->border.left + sprite->border.right, sprite->width);
    ++checked;
  }
  EXPECT_GT(checked, 0);
}

TEST_F(BakedAssetsTest, EverySoundLoadsWithItsLength) {
  for (const auto& entry : Assets::SoundEntries()) {
    SCOPED_TRACE(entry.name);
    auto clip = Assets::LoadClip(entry.name);
    EXPECT_TRUE(clip->IsLoaded());
    EXPECT_NEAR(clip->Length(), entry.seconds, 0.002);
    EXPECT_FALSE(entry.clip.empty());
  }
}

}  // namespace
}  // namespace engine
