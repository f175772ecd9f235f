/*
 * Drives an AudioManager on the headless backend and checks its switches, playback, fades, clip
 * lookup and loading through channel state and logged lines. The fixture gives each test an empty
 * preferences folder and records the log; Create then builds the manager, and app.RunFor moves
 * playback forward between checks. Tests that loop over cases reset the engine and create a new
 * manager for each one, while the clips belong to the fixture and are shared by those managers.
 * The last test needs no manager and reads the game's own clip catalogue.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/backends/headless/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Preferences.h"
#include "game/brisk/sound/AudioGroupConstants.h"
#include "game/brisk/sound/AudioManager.h"

namespace BriskTools::Sound::Core {
namespace {

using Constants::AudioGroupConstants;

// At 8000 samples per second, 8000 * seconds samples last exactly `seconds`: 2 gives 16000
// samples. The clip is loaded here because the manager refuses to play an unloaded one.
std::shared_ptr<engine::AudioClip> Tone(const std::string& name, int seconds) {
  std::vector<int16_t> samples(static_cast<size_t>(8000 * seconds), 1000);
  auto clip = engine::AudioClip::FromSamples(name, samples, 8000);
  clip->LoadAudioData();
  return clip;
}

// A manager over three channels (music, UI, reels) and two small clip groups; preferences in a
// fresh data folder per test; log lines recorded.
class AudioManagerTest : public ::testing::Test {
 protected:
  // The folder name joins the test name and process id, so test processes running side by side do
  // not share preferences. Reload has to follow SetDataDir, or values read from an earlier folder
  // could remain in use.
  void SetUp() override {
    engine::Engine::Reset();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ = std::filesystem::temp_directory_path() /
           ("lumora-audio-" + std::string(info->name()) + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    engine::Platform::SetDataDir(dir_);
    engine::Preferences::Reload();
    engine::Log::SetEnabled(true);
    engine::Log::SetSink(
        [this](engine::LogLevel, std::string_view line) { lines.emplace_back(line); });
  }
  void TearDown() override {
    // The engine is reset while the sink is still set, so lines logged during the teardown still
    // reach a live fixture. The sink captures `this` and must be removed before the fixture goes
    // away.
    engine::Engine::Reset();
    engine::Log::SetSink(nullptr);
    std::filesystem::remove_all(dir_);
  }

  AudioManager* Create() {
    engine::SceneObject* o = engine::SceneObject::Create("Audio");
    // The object stays inactive until the channels and clip groups are filled in, so the manager
    // does not start up with empty lists.
    o->SetActive(false);
    auto* m = o->AddComponent<AudioManager>();
    m->_sourceDataList = AudioManager::MakeSources({
        {"BG music source", AudioGroupConstants::AUDIO_GROUP, 0.8f, true},
        {"UI sound source", AudioGroupConstants::SFX_GROUP, 0.5f, false},
        {"Reel Sound source", AudioGroupConstants::SFX_GROUP, 1, false},
    });
    // Both groups hold a "Spin Click" backed by different clips, which lets the lookup test tell
    // which group answered.
    m->_audioGroupMasterData = AudioGroupMasterData({
        AudioGroup("CommonGroup", {{"Spin Click", spinClick}, {"Music", music}}),
        AudioGroup("FP sounds", {{"Spin Click", fpClick}, {"x", fpX}}),
    });
    o->SetActive(true);
    return m;
  }

  // Compares whole lines, so an expected message must match the log exactly, including its
  // spacing.
  bool Logged(const std::string& line) const {
    for (const auto& l : lines)
      if (l == line) return true;
    return false;
  }

  std::shared_ptr<engine::AudioClip> spinClick = Tone("common/spin_click", 2);
  std::shared_ptr<engine::AudioClip> music = Tone("common/music", 30);
  std::shared_ptr<engine::AudioClip> fpClick = Tone("fp/spin_click", 2);
  std::shared_ptr<engine::AudioClip> fpX = Tone("fp/x", 2);
  std::vector<std::string> lines;
  engine::HeadlessBackend app{0.1};
  std::filesystem::path dir_;
};

// Reading with a default of -1 separates a stored 1 from a key that was never written.
TEST_F(AudioManagerTest, FirstRunTurnsBothSwitchesOnAndStoresThem) {
  AudioManager* m = Create();
  EXPECT_TRUE(m->GetSound());
  EXPECT_TRUE(m->GetMusic());
  EXPECT_EQ(engine::Preferences::GetInt("SoundValue", -1), 1);
  EXPECT_EQ(engine::Preferences::GetInt("MusicValue", -1), 1);
}

// The preferences are written before Create because the switches are read at creation. The sound
// switch governs both the UI and the reel channel, the music switch just the background channel.
// Both switches on is left to the first-run test.
TEST_F(AudioManagerTest, StoredSwitchesMuteTheirChannelGroupAtCreation) {
  struct Case {
    int sound, music;
  };
  for (const Case c : {Case{0, 1}, Case{1, 0}, Case{0, 0}}) {
    engine::Engine::Reset();
    engine::Preferences::SetInt("SoundValue", c.sound);
    engine::Preferences::SetInt("MusicValue", c.music);
    AudioManager* m = Create();
    SCOPED_TRACE(std::to_string(c.sound) + std::to_string(c.music));
    EXPECT_EQ(m->GetSound(), c.sound == 1);
    EXPECT_EQ(m->GetMusic(), c.music == 1);
    EXPECT_EQ(m->GetAudioSource("BG music source")->Mute(), c.music == 0);
    EXPECT_EQ(m->GetAudioSource("UI sound source")->Mute(), c.sound == 0);
    EXPECT_EQ(m->GetAudioSource("Reel Sound source")->Mute(), c.sound == 0);
  }
}

TEST_F(AudioManagerTest, MusicOffMutesTheMusicWhichKeepsItsPlaceAndComesBack) {
  AudioManager* m = Create();
  m->Play("BG music source", "Music", "CommonGroup");
  app.RunFor(1.0);
  m->SetMusic(false);
  engine::AudioChannel* bg = m->GetAudioSource("BG music source");
  EXPECT_TRUE(bg->Mute());
  EXPECT_FALSE(m->GetAudioSource("UI sound source")->Mute());
  EXPECT_EQ(engine::Preferences::GetInt("MusicValue", -1), 0);
  // Muting must not pause or stop the channel. The clip lasts 30 seconds, so it cannot end by
  // itself during the two seconds run here, and a growing Time shows that playback went on
  // unheard.
  const double before = bg->Time();
  app.RunFor(1.0);
  EXPECT_TRUE(bg->IsPlaying());
  EXPECT_GT(bg->Time(), before);
  m->SetMusic(true);
  EXPECT_FALSE(bg->Mute());
  EXPECT_GT(bg->Time(), before);
}

TEST_F(AudioManagerTest, PlayRestartsTheSameClipExceptOnTheMusicChannel) {
  struct Case {
    const char* channel;
    bool restarts;
  };
  for (const Case c : {Case{"BG music source", false}, Case{"UI sound source", true}}) {
    engine::Engine::Reset();
    AudioManager* m = Create();
    SCOPED_TRACE(c.channel);
    m->Play(c.channel, "Music", "CommonGroup");
    app.RunFor(1.0);
    const double before = m->GetAudioSource(c.channel)->Time();
    // Guards the comparison below: a restart is seen as Time falling below `before`, which would
    // prove nothing if playback had hardly advanced. On the music channel the second Play leaves
    // Time where it was, so the comparison is false.
    ASSERT_GT(before, 0.5);
    m->Play(c.channel, "Music", "CommonGroup");
    EXPECT_EQ(m->GetAudioSource(c.channel)->Time() < before, c.restarts);
    EXPECT_TRUE(m->GetAudioSource(c.channel)->IsPlaying());
  }
}

TEST_F(AudioManagerTest, PlayUsesTheSceneVolumeOrFadesInToOne) {
  AudioManager* m = Create();
  m->Play("BG music source", "Music", "CommonGroup");
  EXPECT_FLOAT_EQ(m->GetAudioSource("BG music source")->Volume(), 0.8f);
  // The last two arguments are the delay and the fade-in time, both in seconds. With a fade the
  // channel starts at volume 0, and 1.2 seconds is enough to finish a fade of 1.0.
  m->Play("UI sound source", "Music", "CommonGroup", 0, 1.0f);
  engine::AudioChannel* ui = m->GetAudioSource("UI sound source");
  EXPECT_FLOAT_EQ(ui->Volume(), 0);
  app.RunFor(1.2);
  EXPECT_FLOAT_EQ(ui->Volume(), 1);  // a fade ends at 1, not at the scene volume 0.5
}

// "Spin Click" lasts 2 seconds, so at 0.5 it is still sounding and an unforced repeat is refused
// with a log line. The forced one-shot begins at 0.5 and is over by 2.5, well before the clock
// reaches 3.0. The log is cleared between steps so that an earlier refusal cannot satisfy or spoil
// a later check.
TEST_F(AudioManagerTest, OneShotOfThePlayingClipIsRefusedUnlessForced) {
  AudioManager* m = Create();
  engine::AudioChannel* reel = m->GetAudioSource("Reel Sound source");
  m->PlayOneShot("Reel Sound source", "Spin Click");
  ASSERT_TRUE(reel->IsPlaying());
  app.RunFor(0.5);
  m->PlayOneShot("Reel Sound source", "Spin Click");
  EXPECT_TRUE(Logged("Audio Clip is already playing Spin Click from source Reel Sound source"));
  lines.clear();
  m->PlayOneShot("Reel Sound source", "Spin Click", "", 0, 0, /*forcedPlay=*/true);
  EXPECT_FALSE(Logged("Audio Clip is already playing Spin Click from source Reel Sound source"));
  EXPECT_TRUE(reel->IsPlaying());
  // Once it has ended the same one-shot plays again without forcing.
  app.RunFor(2.5);
  ASSERT_FALSE(reel->IsPlaying());
  lines.clear();
  m->PlayOneShot("Reel Sound source", "Spin Click");
  EXPECT_TRUE(reel->IsPlaying());
  EXPECT_TRUE(lines.empty());
}

TEST_F(AudioManagerTest, ClipLookupByGroupIgnoresGroupCaseButNotClipCase) {
  AudioManager* m = Create();
  struct Case {
    const char* clip;
    const char* group;
    std::shared_ptr<engine::AudioClip> expected;
  };
  const Case cases[] = {
      {"Spin Click", "", spinClick},  // first group that has it
      {"x", "fp SOUNDS", fpX},        // group name without case
      {"Spin Click", "FP sounds", fpClick},
      {"spin click", "", nullptr},    // clip names are exact
      {"x", "CommonGroup", nullptr},  // only the named group
      {"x", "No Such Group", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.clip) + " / " + c.group);
    // Compares pointers, so finding the other group's "Spin Click" would fail even though the two
    // clips have the same length and samples.
    EXPECT_EQ(m->GetClip(c.clip, c.group), c.expected);
  }
  EXPECT_FLOAT_EQ(m->GetClipLength("Music", "CommonGroup"), 30);
  EXPECT_FLOAT_EQ(m->GetClipLength("nothing", ""), 0);
}

// With the time scale at 0 a delay counted in game time would never run out. The 3-second delay is
// still pending at 2.8 and has passed at 3.2, when the 2-second clip has barely begun.
TEST_F(AudioManagerTest, DelayedPlayWaitsRealSecondsEvenWhileGameTimeIsPaused) {
  AudioManager* m = Create();
  engine::Time::SetTimeScale(0);
  m->Play("UI sound source", "Spin Click", "", 3.0f, 0);
  engine::AudioChannel* ui = m->GetAudioSource("UI sound source");
  app.RunFor(2.8);
  EXPECT_FALSE(ui->IsPlaying());
  app.RunFor(0.4);
  EXPECT_TRUE(ui->IsPlaying());
  // The time scale is static state rather than part of the manager, so it is put back to normal.
  engine::Time::SetTimeScale(1);
}

// Play logs why it refuses, while PlayOneShot refuses an unloaded clip without a word. The message
// carries the clip's own name, "common/spin_click", not the catalogue name "Spin Click", and
// "null" when no clip was found. Unloading one group leaves the clips of the other loaded, and
// group names ignore case here as well.
TEST_F(AudioManagerTest, MissingClipUnloadedClipOrChannelIsLoggedAndNothingPlays) {
  AudioManager* m = Create();
  m->Play("UI sound source", "Nope");
  EXPECT_TRUE(Logged("Audio Clip is either null or not loaded null, Unloaded"));
  m->Play("No source", "Spin Click");
  EXPECT_TRUE(Logged("Audio Source is null :No source"));
  m->UnloadAudioGroup("CommonGroup");
  EXPECT_FALSE(spinClick->IsLoaded());
  EXPECT_TRUE(fpClick->IsLoaded());
  m->Play("UI sound source", "Spin Click", "CommonGroup");
  EXPECT_TRUE(Logged("Audio Clip is either null or not loaded common/spin_click, Unloaded"));
  lines.clear();
  m->PlayOneShot("UI sound source", "Spin Click", "CommonGroup");  // silent refusal
  EXPECT_TRUE(lines.empty());
  EXPECT_FALSE(m->GetAudioSource("UI sound source")->IsPlaying());
  m->LoadAudioGroup("commongroup");
  EXPECT_TRUE(spinClick->IsLoaded());
  m->UnloadAll();
  EXPECT_FALSE(fpX->IsLoaded());
}

// A timed fade only lowers the volume: after 0.7 seconds the 0.5-second fade is done and the music
// still runs at volume 0. That is why AdjustVolume can bring it back to 0.7 without another Play.
// A fade time of 0 stops the channel instead.
TEST_F(AudioManagerTest, FadeOutKeepsPlayingSilentlyButZeroTimeStops) {
  AudioManager* m = Create();
  m->Play("BG music source", "Music", "CommonGroup");
  m->Play("UI sound source", "Music", "CommonGroup");
  m->FadeOutAudioSourceVolume("BG music source", 0.5f);
  m->FadeOutAudioSourceVolume("UI sound source", 0);
  app.RunFor(0.7);
  EXPECT_TRUE(m->GetAudioSource("BG music source")->IsPlaying());
  EXPECT_FLOAT_EQ(m->GetAudioSource("BG music source")->Volume(), 0);
  EXPECT_FALSE(m->GetAudioSource("UI sound source")->IsPlaying());
  m->AdjustVolume("BG music source", 0.7f, 0.2f);
  app.RunFor(0.3);
  EXPECT_FLOAT_EQ(m->GetAudioSource("BG music source")->Volume(), 0.7f);
}

// The order is part of the contract, since a lookup that names no group takes the first group
// holding the clip; moving a group could change which of two clips with the same name is played.
TEST_F(AudioManagerTest, TheDataAssetListsTheGroupsInSearchOrder) {
  const AudioGroupMasterData data = AudioGroupMasterData::Load();
  std::vector<std::string> names;
  for (const auto& g : data.GetGroups()) names.push_back(g.GetGroupName());
  EXPECT_EQ(names, (std::vector<std::string>{"CommonGroup", "GameplayGroup", "GK sounds",
                                             "FP sounds", "FP music", "BH Sounds", "BH Music"}));
  EXPECT_NE(data.GetClip("BGMMenu", "commongroup"), nullptr);
  EXPECT_NE(data.GetClip("FP BaseSpinMusic Loop", "FP music"), nullptr);
  EXPECT_EQ(data.GetClip("BGMMenu", ""), nullptr);
}

}  // namespace
}  // namespace BriskTools::Sound::Core
