#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "Audio.h"

namespace lumora::bake {

// Synthesises one sound from its recipe: "duration" (s), "channels", "parts" (tone, notes,
// noise, fm, drums, chords, bass, melody), "echo", "reverb", "gain", "loop" (the tail wraps
// round to the start so the clip repeats without a seam).
class SoundBaker {
 public:
  static constexpr int kRate = 44100;

  // Throws BakeError naming the sound and the part at fault.
  static Audio Bake(const std::string& name, const nlohmann::json& recipe);
  // "A4" is 440 Hz; sharps with '#', flats with 'b'. Throws BakeError for anything else.
  static double NoteFrequency(const std::string& note);
  // MIDI note numbers of a chord name such as "C", "Am", "G7", "Fmaj7", "Bdim", "Dsus4".
  static std::vector<int> ChordNotes(const std::string& chord, int octave);
};

}  // namespace lumora::bake
