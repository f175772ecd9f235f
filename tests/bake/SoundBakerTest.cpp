/*
 * Checks the making of short sounds from JSON recipes: note and chord names, pitch and level,
 * looping, seeded noise, panning and the WAV header. Most cases build a small recipe, run it
 * through SoundBaker::Bake and measure the samples instead of comparing them with stored audio, so
 * tolerances are given where exact values do not matter. Samples are floats, interleaved left then
 * right when there are two channels.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "BakeError.h"
#include "SoundBaker.h"
#include "WavFile.h"

namespace lumora::bake {
namespace {

using json = nlohmann::json;

// Largest absolute sample in [from, to), with the end clamped to the buffer; an empty range gives
// 0. Positions count samples, not frames, so they equal frames only for mono.
float PeakOf(const Audio& a, size_t from, size_t to) {
  float p = 0;
  for (size_t i = from; i < to && i < a.samples.size(); ++i)
    p = std::max(p, std::abs(a.samples[i]));
  return p;
}

// A4 = 440 Hz is the anchor and each semitone is a factor of 2^(1/12): C4 lies 9 semitones lower,
// 440 * 2^(-9/12) = 261.63. C-1 shows that the minus belongs to the octave.
TEST(SoundBakerTest, NoteNamesGiveEqualTemperedPitches) {
  struct Case {
    const char* note;
    double hz;
  } cases[] = {{"A4", 440.0},     {"C4", 261.6256},  {"A5", 880.0},
               {"Bb3", 233.0819}, {"F#6", 1479.978}, {"C-1", 8.1758}};
  for (const auto& c : cases) EXPECT_NEAR(SoundBaker::NoteFrequency(c.note), c.hz, 0.01) << c.note;
  for (const char* bad : {"H4", "A", "C#", "4A", "A4x", ""}) {
    EXPECT_THROW(SoundBaker::NoteFrequency(bad), BakeError) << bad;
  }
}

// The numbers are MIDI notes with C4 = 60. The octave places the root and the other notes stack
// upwards from it, even past the next C: G7 in octave 3 is 55 plus 4, 7 and 10 semitones.
TEST(SoundBakerTest, ChordNamesGiveTheirNotes) {
  EXPECT_EQ(SoundBaker::ChordNotes("C", 4), (std::vector<int>{60, 64, 67}));
  EXPECT_EQ(SoundBaker::ChordNotes("Am", 4), (std::vector<int>{69, 72, 76}));
  EXPECT_EQ(SoundBaker::ChordNotes("G7", 3), (std::vector<int>{55, 59, 62, 65}));
  EXPECT_EQ(SoundBaker::ChordNotes("Bbmaj7", 3), (std::vector<int>{58, 62, 65, 69}));
  EXPECT_THROW(SoundBaker::ChordNotes("Cwhat", 4), BakeError);
}

TEST(SoundBakerTest, SineToneHasItsPitchAndTheDeclaredLength) {
  const json r = {
      {"duration", 1.0},
      {"parts",
       {{{"type", "tone"}, {"freq", "A4"}, {"dur", 1.0}, {"env", {0.01, 0.01, 1, 0.01}}}}}};
  const Audio a = SoundBaker::Bake("t", r);
  ASSERT_EQ(a.Frames(), 44100u);
  EXPECT_EQ(a.channels, 1);
  int crossings = 0;
  // A sine changes sign twice per cycle, so 440 Hz over one second gives about 880 changes; the
  // margin allows for the two ends.
  for (size_t i = 1; i < a.samples.size(); ++i)
    crossings += (a.samples[i - 1] < 0) != (a.samples[i] < 0);
  EXPECT_NEAR(crossings, 880, 4);
  EXPECT_NEAR(PeakOf(a, 0, a.samples.size()), 0.88, 0.03);  // normalised, then soft-clipped
}

TEST(SoundBakerTest, LoopWrapsTheTailRoundToTheStart) {
  // A note that rings past the end of the clip: a loop hears it again at its start.
  json r = {{"duration", 1.0},
            {"parts",
             {{{"type", "tone"},
               {"freq", 300},
               {"start", 0.9},
               {"dur", 0.3},
               {"env", {0.005, 0.05, 0.8, 0.05}}}}}};
  const Audio once = SoundBaker::Bake("t", r);
  r["loop"] = true;
  const Audio looped = SoundBaker::Bake("t", r);
  // 4410 mono samples are the first 0.1 s. The note starts at 0.9 s, so this stretch is silent
  // unless the part beyond 1.0 s has been wrapped into it.
  EXPECT_LT(PeakOf(once, 0, 4410), 1e-4);
  EXPECT_GT(PeakOf(looped, 0, 4410), 0.3);
  // Without the loop the cut end is faded so it does not click.
  EXPECT_LT(std::abs(once.samples.back()), 0.01);
}

// Baking the same name and recipe twice must give identical samples, while changing the name alone
// must change the noise.
TEST(SoundBakerTest, NoiseIsSeededByTheSoundsName) {
  const json r = {{"duration", 0.2}, {"parts", {{{"type", "noise"}, {"dur", 0.2}}}}};
  EXPECT_EQ(SoundBaker::Bake("a", r).samples, SoundBaker::Bake("a", r).samples);
  EXPECT_NE(SoundBaker::Bake("a", r).samples, SoundBaker::Bake("b", r).samples);
}

// A pan of -1 is fully left, so the right channel must stay all but silent.
TEST(SoundBakerTest, StereoKeepsPannedPartsApart) {
  const json r = {{"duration", 0.3},
                  {"channels", 2},
                  {"parts", {{{"type", "tone"}, {"freq", 440}, {"dur", 0.2}, {"pan", -1}}}}};
  const Audio a = SoundBaker::Bake("t", r);
  ASSERT_EQ(a.channels, 2);
  float left = 0, right = 0;
  for (size_t i = 0; i + 1 < a.samples.size(); i += 2) {
    left = std::max(left, std::abs(a.samples[i]));
    right = std::max(right, std::abs(a.samples[i + 1]));
  }
  EXPECT_GT(left, 0.5f);
  EXPECT_LT(right, 0.01f);
}

TEST(SoundBakerTest, WavHeaderRoundTripsAndRejectsDamage) {
  Audio a;
  a.channels = 2;
  // 44100 values shared by two channels are 22050 frames, which at 44100 frames a second is 0.5 s.
  a.samples.assign(44100 * 2 / 2, 0.25f);  // half a second of stereo
  auto bytes = WavFile::Encode(a);
  const auto h = WavFile::ReadHeader(bytes);
  EXPECT_EQ(h.format, 1);
  EXPECT_EQ(h.channels, 2);
  EXPECT_EQ(h.rate, 44100);
  EXPECT_EQ(h.bitsPerSample, 16);
  EXPECT_DOUBLE_EQ(h.Seconds(), 0.5);
  // The samples start at byte 44, low byte first. 0.25 * 32767 = 8191.75 rounds to 8192, and being
  // positive it needs no sign extension when put together from two bytes.
  EXPECT_EQ(bytes[44] | (bytes[45] << 8), static_cast<int>(std::lround(0.25 * 32767)));
  auto truncated = bytes;
  // The first 44 bytes survive, but the 88200 bytes of sample data are cut to 56, so an intact
  // header alone is not enough to pass.
  truncated.resize(100);
  EXPECT_THROW(WavFile::ReadHeader(truncated), BakeError);
  auto notWave = bytes;
  // Byte 8 is the first letter of the "WAVE" tag in the RIFF header.
  notWave[8] = 'X';
  EXPECT_THROW(WavFile::ReadHeader(notWave), BakeError);
}

}  // namespace
}  // namespace lumora::bake
