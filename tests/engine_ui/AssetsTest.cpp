#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/WavFile.h"
#include "engine/core/Engine.h"
#include "engine/ui/Assets.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// A baked folder in a temporary directory: a manifest, one PNG header and one WAV.
class AssetsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Reset();
    // The process id keeps test processes running at the same time out of each other's folder;
    // remove_all clears what an earlier run with the same id may have left.
    dir = fs::temp_directory_path() / ("lumora-assets-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "sprites/ui");
    fs::create_directories(dir / "sounds/common");
    // "ui/gone" and "fp/base_music" are listed but their files are not written. The click's
    // duration is given as 0.18 while its file lasts 0.2, so a test can tell which of the two was
    // used.
    std::ofstream(dir / "manifest.json") << R"({
      "version": 1,
      "soundGroups": ["CommonGroup", "FP sounds"],
      "sprites": [
        {"name": "ui/panel", "file": "sprites/ui/panel.png", "width": 256, "height": 128,
         "nineSlice": [72, 20, 60, 30]},
        {"name": "ui/gone", "file": "sprites/ui/gone.png", "width": 40, "height": 30}
      ],
      "sounds": [
        {"name": "common/spin_click", "file": "sounds/common/spin_click.wav",
         "clip": "Spin Click", "group": "CommonGroup", "duration": 0.18, "loop": false},
        {"name": "fp/base_music", "file": "sounds/fp/base_music.wav", "clip": "FP BaseSpinMusic Loop",
         "group": "FP music", "kind": "music", "duration": 8.0, "loop": true}
      ]})";
    WritePngHeader(dir / "sprites/ui/panel.png", 256, 128);
    std::vector<int16_t> samples(4410);  // 0.2 s at 22050
    const auto wav = WavFile::Encode(samples, 22050);
    // The stream is a temporary, so it is flushed and closed at the end of the statement, before
    // the library can look for the file.
    std::ofstream(dir / "sounds/common/spin_click.wav", std::ios::binary)
        .write(reinterpret_cast<const char*>(wav.data()), static_cast<std::streamsize>(wav.size()));
    // Sprites and clips cached by an earlier test go first; the folder is set once its files are
    // in place.
    Assets::Clear();
    Assets::SetDirectory(dir);
    Assets::SetFilesRequired(false);
  }
  void TearDown() override {
    Assets::SetFilesRequired(false);
    // The library lets go of the folder before the folder is deleted.
    Assets::SetDirectory({});
    Assets::Clear();
    fs::remove_all(dir);
    Engine::Reset();
  }
  // Just the signature and header chunk: the library reads sizes without decoding.
  static void WritePngHeader(const fs::path& path, int w, int h) {
    // Eight signature bytes, the chunk length 13, the type IHDR, then width and height with the
    // high byte first. Just the low 16 bits of each size are stored, so sizes must stay below
    // 65536: 256 becomes 0, 0, 1, 0. The file stops after the height, which is enough for reading
    // sizes but not for decoding.
    const unsigned char head[24] = {0x89,
                                    'P',
                                    'N',
                                    'G',
                                    '\r',
                                    '\n',
                                    0x1a,
                                    '\n',
                                    0,
                                    0,
                                    0,
                                    13,
                                    'I',
                                    'H',
                                    'D',
                                    'R',
                                    0,
                                    0,
                                    static_cast<unsigned char>(w >> 8),
                                    static_cast<unsigned char>(w),
                                    0,
                                    0,
                                    static_cast<unsigned char>(h >> 8),
                                    static_cast<unsigned char>(h)};
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(head), sizeof head);
  }
  fs::path dir;
};

TEST_F(AssetsTest, SpriteComesWithItsSizeAndNineSliceBorders) {
  auto panel = Assets::LoadSprite("ui/panel");
  EXPECT_EQ(panel->width, 256);
  EXPECT_EQ(panel->height, 128);
  // The four borders keep the order of the manifest's nineSlice list.
  EXPECT_EQ(panel->border, (SpriteBorder{72, 20, 60, 30}));
  EXPECT_EQ(panel->file, dir / "sprites/ui/panel.png");
  EXPECT_FALSE(panel->placeholder);
  // Compares pointers, so an equal copy would not pass.
  EXPECT_EQ(Assets::LoadSprite("ui/panel"), panel) << "loaded once, shared";
}

TEST_F(AssetsTest, MissingFileIsOneLineNamingItWhenFilesAreRequired) {
  Assets::SetFilesRequired(true);
  // One name is listed without a file and the other is not listed at all; both must report the
  // path under sprites/ made from the name.
  for (const char* name : {"ui/gone", "ui/never-listed"}) {
    try {
      Assets::LoadSprite(name);
      // Reached only if nothing was thrown, which would otherwise let the test pass unnoticed.
      ADD_FAILURE() << name << " loaded";
    } catch (const MissingAssetError& e) {
      EXPECT_EQ(std::string(e.what()), "missing asset: sprites/" + std::string(name) +
                                           ".png (looked in " + dir.string() + ")");
    }
  }
  try {
    Assets::LoadClip("fp/base_music");
    ADD_FAILURE() << "clip loaded";
  } catch (const MissingAssetError& e) {
    EXPECT_EQ(std::string(e.what()),
              "missing asset: sounds/fp/base_music.wav (looked in " + dir.string() + ")");
  }
}

TEST_F(AssetsTest, HeadlessRunsNeedNoFiles) {
  auto gone = Assets::LoadSprite("ui/gone");
  EXPECT_TRUE(gone->placeholder);
  EXPECT_EQ(gone->width, 40) << "the manifest's size stands in";
  // With neither a file nor a manifest entry, the width falls back to 64; in the same way an
  // unknown clip below gets a length of 1 second.
  EXPECT_EQ(Assets::LoadSprite("ui/unknown")->width, 64);
  auto music = Assets::LoadClip("fp/base_music");
  // There is no file to measure, so the length is the manifest's duration.
  EXPECT_DOUBLE_EQ(music->Length(), 8.0);
  EXPECT_TRUE(music->IsLoaded());
  EXPECT_DOUBLE_EQ(Assets::LoadClip("nothing/known")->Length(), 1.0);
}

TEST_F(AssetsTest, ClipLengthComesFromTheWavHeader) {
  auto click = Assets::LoadClip("common/spin_click");
  // 4410 samples at 22050 a second are 0.2 s; the manifest's 0.18 would fail here, so the file
  // wins over the manifest.
  EXPECT_NEAR(click->Length(), 0.2, 1e-9);
  Audio::Channel("UI sound source").PlayOneShot(click);
  EXPECT_TRUE(Audio::Channel("UI sound source").IsPlaying());
}

TEST_F(AssetsTest, ManifestListsSoundsWithClipNamesAndGroups) {
  // Entries keep the manifest's order, so index 1 is the music.
  const auto entries = Assets::SoundEntries();
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[1].name, "fp/base_music");
  EXPECT_EQ(entries[1].clip, "FP BaseSpinMusic Loop");
  EXPECT_EQ(entries[1].group, "FP music");
  EXPECT_TRUE(entries[1].loop);
  // These are the manifest's own soundGroups; "FP music", named only by an entry, is not added.
  EXPECT_EQ(Assets::SoundGroups(), (std::vector<std::string>{"CommonGroup", "FP sounds"}));
  EXPECT_EQ(Assets::ManifestSprites(), (std::vector<std::string>{"ui/panel", "ui/gone"}));
  // Being listed is enough: this sprite has no file.
  EXPECT_TRUE(Assets::HasSprite("ui/gone"));
  EXPECT_FALSE(Assets::HasSprite("ui/never-listed"));
}

TEST_F(AssetsTest, SpritesMadeInCodeSurviveAChangeOfFolder) {
  Assets::AddSprite("made", 2, 1, {0xFFFFFFFFu, 0xFF000000u});
  // The new folder does not exist and so has no manifest. The names that came from the old
  // manifest go, while the sprite registered in code stays.
  Assets::SetDirectory(dir / "elsewhere");
  EXPECT_TRUE(Assets::HasSprite("made"));
  EXPECT_FALSE(Assets::HasSprite("ui/panel"));
}

TEST(WavFileTest, LengthOfEncodedSamplesAndRefusalOfOtherData) {
  std::vector<int16_t> samples(44100);
  const auto wav = WavFile::Encode(samples, 44100);
  EXPECT_NEAR(*WavFile::LengthOf(std::span<const uint8_t>(wav)), 1.0, 1e-9);
  // Starts with RIFF just as a WAV does, but its form type is AVI, so checking the first four
  // bytes alone would wrongly accept it.
  const std::vector<uint8_t> junk{'R', 'I', 'F', 'F', 0, 0, 0, 0, 'A', 'V', 'I', ' '};
  EXPECT_FALSE(WavFile::LengthOf(std::span<const uint8_t>(junk)));
}

}  // namespace
}  // namespace engine
