/*
 * Plays clips on named channels against the silent device and checks volume, position and playing
 * state as simulated time runs. Clips are given their length directly and need no file, but they
 * must be loaded before a channel will play them. Volume is looked at on both sides, as the
 * channel's own setting and as what the device was told, since the two part when a channel is
 * muted. Resetting the engine around each test drops the channels it made.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/SilentAudioDevice.h"
#include "engine/backends/headless/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

class AudioChannelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Reset();
    Audio::SetDevice(nullptr);
    beep = MakeClip("beep", 0.5);
    music = MakeClip("music", 2.0);
  }
  void TearDown() override { Engine::Reset(); }
  static std::shared_ptr<AudioClip> MakeClip(const char* name, double seconds) {
    // The path is empty because the length is passed in.
    auto clip = std::make_shared<AudioClip>(name, std::filesystem::path{}, seconds);
    clip->LoadAudioData();
    return clip;
  }
  // The volume the device was last told for the newest sounding voice (voices count up).
  static float DeviceVolume() {
    // Stays -1 when none of the voices 1 to 63 is alive, which no real volume can be mistaken for.
    // The loop does not stop at the first match, so the highest living id wins.
    float v = -1;
    for (AudioDevice::Voice id = 1; id < 64; ++id)
      if (Audio::Silent()->IsAlive(id)) v = Audio::Silent()->VolumeOf(id);
    return v;
  }

  HeadlessBackend app{0.05};
  std::shared_ptr<AudioClip> beep, music;
};

TEST_F(AudioChannelTest, LinearFadeReachesItsTargetAndReportsOnce) {
  AudioChannel& ch = Audio::Channel("BG music source");
  ch.SetClip(music);
  ch.SetLoop(true);
  ch.Play();
  int done = 0;
  ch.FadeTo(0.2f, 1.0f, [&] { ++done; });
  // Halfway from 1 to 0.2 is 0.6. The channel and the device must agree, so the fade reaches a
  // voice that is already sounding.
  app.RunFor(0.5);
  EXPECT_NEAR(ch.Volume(), 0.6f, 1e-4);
  EXPECT_NEAR(DeviceVolume(), 0.6f, 1e-4);
  // 1.1 s in all, past the 1 s fade: the target is met exactly and the callback has run once.
  app.RunFor(0.6);
  EXPECT_FLOAT_EQ(ch.Volume(), 0.2f);
  EXPECT_FALSE(ch.IsFading());
  EXPECT_EQ(done, 1);
  ch.FadeTo(0.9f, 0);  // no time: at once
  EXPECT_FLOAT_EQ(ch.Volume(), 0.9f);
}

TEST_F(AudioChannelTest, FadeFollowsGameTimeAndSetVolumeCancelsIt) {
  AudioChannel& ch = Audio::Channel("Win Sound source");
  ch.FadeTo(0, 1);
  Time::SetTimeScale(0);
  // At time scale 0 the fade gets no time, so 2 s of frames leave the volume at 1.
  app.RunFor(2);
  EXPECT_FLOAT_EQ(ch.Volume(), 1);
  Time::SetTimeScale(1);
  // If the fade were still active it would pull the volume down to 0 in the next 2 s.
  ch.SetVolume(0.5f);
  app.RunFor(2);
  EXPECT_FLOAT_EQ(ch.Volume(), 0.5f);
}

TEST_F(AudioChannelTest, MuteSilencesButKeepsPlaying) {
  AudioChannel& ch = Audio::Channel("BG music source");
  ch.SetClip(music);
  ch.SetLoop(true);
  ch.SetVolume(0.8f);
  ch.Play();
  ch.SetMute(true);
  app.RunFor(1);
  EXPECT_TRUE(ch.IsPlaying());
  EXPECT_FLOAT_EQ(DeviceVolume(), 0);
  EXPECT_NEAR(ch.Time(), 1.0, 1e-6) << "a muted channel keeps its position";
  // Unmuting tells the device the kept volume of 0.8 at once, with no frame in between.
  ch.SetMute(false);
  EXPECT_FLOAT_EQ(DeviceVolume(), 0.8f);
}

TEST_F(AudioChannelTest, OneShotPlaysOnceOnTopOfTheChannelsClip) {
  AudioChannel& ch = Audio::Channel("Reel Sound source");
  ch.SetClip(music);
  ch.PlayOneShot(beep);
  // The channel's own clip was set but not started, so it is the one-shot that makes the channel
  // count as playing. It lasts 0.5 s: still heard at 0.45, over at 0.55.
  EXPECT_TRUE(ch.IsPlaying());
  EXPECT_EQ(ch.PlayingClipName(), "beep");
  EXPECT_EQ(ch.Clip(), music) << "a one-shot leaves the channel's clip alone";
  app.RunFor(0.45);
  EXPECT_TRUE(ch.IsPlaying());
  app.RunFor(0.1);
  EXPECT_FALSE(ch.IsPlaying());
  EXPECT_EQ(ch.PlayingClipName(), "");
}

TEST_F(AudioChannelTest, PlayRestartsLoopsRunOnAndStopEndsAll) {
  AudioChannel& ch = Audio::Channel("BG music source");
  ch.SetClip(music);
  ch.SetLoop(true);
  ch.Play();
  app.RunFor(3);
  EXPECT_TRUE(ch.IsPlaying());
  EXPECT_NEAR(ch.Time(), 1.0, 1e-6);  // 3 s into a 2 s loop
  // Play on a channel that is already playing starts again from 0 instead of being ignored.
  ch.Play();
  EXPECT_DOUBLE_EQ(ch.Time(), 0);
  ch.PlayOneShot(beep);
  // Ends the loop and the one-shot on top of it together.
  ch.Stop();
  EXPECT_FALSE(ch.IsPlaying());
}

TEST_F(AudioChannelTest, PauseHoldsThePlace) {
  AudioChannel& ch = Audio::Channel("UI sound source");
  ch.SetClip(music);
  ch.Play();
  app.RunFor(0.5);
  ch.Pause();
  EXPECT_FALSE(ch.IsPlaying());
  // The 5 s spent paused do not count: the position is still 0.5 afterwards.
  app.RunFor(5);
  ch.UnPause();
  EXPECT_TRUE(ch.IsPlaying());
  EXPECT_NEAR(ch.Time(), 0.5, 1e-6);
  // 0.5 + 1.6 = 2.1 s, just past the clip's 2 s.
  app.RunFor(1.6);
  EXPECT_FALSE(ch.IsPlaying()) << "the rest of the clip played after the pause";
}

TEST_F(AudioChannelTest, UnloadedClipsDoNotPlayAndUnloadingStopsThem) {
  AudioChannel& ch = Audio::Channel("UI sound source");
  ch.SetClip(music);
  ch.Play();
  // Unloading the data stops the channel that is playing the clip, and Play then returns false
  // until the data is loaded again.
  music->UnloadAudioData();
  EXPECT_FALSE(music->IsLoaded());
  EXPECT_FALSE(ch.IsPlaying());
  EXPECT_FALSE(ch.Play());
  EXPECT_DOUBLE_EQ(music->Length(), 2.0) << "the length is known without sample data";
  EXPECT_TRUE(music->LoadAudioData());
  EXPECT_TRUE(ch.Play());
}

TEST_F(AudioChannelTest, DetachedSoundsEndOnTheirOwn) {
  EXPECT_TRUE(Audio::PlayDetached(beep, 0.5f));
  EXPECT_TRUE(Audio::PlayDetached(music, 1.f));
  EXPECT_EQ(Audio::DetachedPlaying(), 2);
  // The beep ends at 0.5 s and the music at 2 s, so one is left after 1 s and none after 2.1 s.
  app.RunFor(1);
  EXPECT_EQ(Audio::DetachedPlaying(), 1);
  app.RunFor(1.1);
  EXPECT_EQ(Audio::DetachedPlaying(), 0);
}

TEST_F(AudioChannelTest, ResetForgetsChannels) {
  Audio::Channel("A").SetVolume(0.3f);
  Engine::Reset();
  // This must come before the call to Channel below, which makes the channel anew, at volume 1,
  // when it is absent; FindChannel only looks.
  EXPECT_EQ(Audio::FindChannel("A"), nullptr);
  EXPECT_FLOAT_EQ(Audio::Channel("A").Volume(), 1);
}

}  // namespace
}  // namespace engine
