/*
 * Synthesizes a named sound from a JSON recipe into normalized mono or stereo samples. Bake reads
 * each part, turns it into Voice or noise settings, and lets Render and Noise add the result to
 * one shared stereo Mix that is three seconds longer than the clip. Echo and reverb then run over
 * the whole buffer, after which the extra tail is either folded back into the start for a loop or
 * cut off behind a short fade. Peak scaling and soft saturation come last, since they depend on
 * the finished mix. Random seeds derive from the sound's name and the part's position, so a rebake
 * repeats the same noise.
 */
#include "SoundBaker.h"

#include <algorithm>
#include <cmath>

#include "BakeError.h"
#include "Params.h"
#include "Rng.h"

namespace lumora::bake {

namespace {
constexpr double kTwoPi = 6.283185307179586;
using json = nlohmann::json;

// Equal temperament around MIDI note 69 at 440 Hz; twelve steps up double the frequency, so 81
// gives 880.
double MidiFrequency(double m) {
  return 440.0 * std::pow(2.0, (m - 69) / 12.0);
}

// Accepts a letter in either case, an optional # or b, and an octave. A4 gives 12 * 5 + 9 = 69 and
// C4 gives 60. The octave belongs to the letter and the accidental does not wrap, so Cb4 is 59 and
// B#4 is 72.
int NoteMidi(const std::string& note) {
  static const int kPc[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (note.size() < 2) throw BakeError("bad note \"" + note + "\"");
  const char l = static_cast<char>(std::toupper(note[0]));
  if (l < 'A' || l > 'G') throw BakeError("bad note \"" + note + "\"");
  int pc = kPc[l - 'A'];
  size_t i = 1;
  if (note[i] == '#')
    pc++, i++;
  else if (note[i] == 'b')
    pc--, i++;
  if (i >= note.size()) throw BakeError("bad note \"" + note + "\" (missing octave)");
  int oct = 0;
  try {
    size_t used = 0;
    oct = std::stoi(note.substr(i), &used);
    // Rejects trailing characters, as in "A4x". The empty message is never seen, because the catch
    // below replaces it with one naming the note.
    if (used != note.size() - i) throw BakeError("");
  } catch (...) {
    throw BakeError("bad note \"" + note + "\"");
  }
  return 12 * (oct + 1) + pc;
}

// A stereo mix buffer.
struct Mix {
  std::vector<float> l, r;
  explicit Mix(size_t n) : l(n, 0.0f), r(n, 0.0f) {}
  void Add(size_t i, float v, float pan) {
    // Sound beyond the buffer is dropped, so voices may run past the end of the tail without their
    // own check.
    if (i >= l.size()) return;
    // Pan runs from -1 to 1 and maps to a quarter turn. The factor of root two makes the centre
    // unity on both sides, while a hard pan sends 1.414 times the value to one side and nothing to
    // the other.
    const float a = static_cast<float>((pan + 1) * 0.25 * 3.14159265);  // equal-power pan
    l[i] += v * std::cos(a) * 1.41421f;
    r[i] += v * std::sin(a) * 1.41421f;
  }
};

// Zavalishin's state-variable filter.
struct Svf {
  // The two integrator states carry over from sample to sample, so every continuous stream needs
  // its own filter, run in time order.
  double ic1 = 0, ic2 = 0;
  double Run(double v0, double cutoff, double q, int mode) {
    // The tangent below grows without bound as the cutoff nears half the sample rate, so the
    // cutoff is held below that. The q must not be zero, since k is its inverse.
    cutoff = std::clamp(cutoff, 20.0, SoundBaker::kRate * 0.45);
    const double g = std::tan(3.141592653589793 * cutoff / SoundBaker::kRate), k = 1.0 / q;
    const double v3 = v0 - ic2;
    const double v1 = (ic1 + g * v3) / (1 + g * (g + k));
    const double v2 = ic2 + g * v1;
    ic1 = 2 * v1 - ic1;
    ic2 = 2 * v2 - ic2;
    if (mode == 0) return v2;
    // Scaling by k keeps the band's centre at unity gain whatever the q.
    if (mode == 1) return v1 * k;
    return v0 - k * v1 - v2;
  }
};

// Correction that rounds off the jump of a saw or square over one sample on each side, which
// reduces aliasing. Here t is the phase from 0 to 1 and dt the phase step per sample. It runs from
// -1 just after the wrap to +1 just before it, so a saw passes through 0 at the jump instead of
// leaping from 1 to -1.
double PolyBlep(double t, double dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1;
  }
  if (t > 1 - dt) {
    t = (t - 1) / dt;
    return t * t + t + t + 1;
  }
  return 0;
}

struct Env {
  double a = 0.005, d = 0.1, s = 0.7, r = 0.1;
  // Here t counts from the note's start and len is when it is let go, so the sound lasts len + r.
  double Level(double t, double len) const {
    auto hold = [&](double u) {
      if (u < a) return u / a;
      if (u < a + d) return 1 - (1 - s) * (u - a) / d;
      return s;
    };
    if (t < 0) return 0;
    if (t < len) return hold(t);
    const double x = (t - len) / r;
    if (x >= 1) return 0;
    // The release starts from the level actually reached, not from the sustain. With attack 0.005,
    // decay 0.1 and sustain 0.7, a note of 0.02 s is let go at about 0.955; jumping to 0.7 there
    // would click.
    return hold(len) * (1 - x) * (1 - x);
  }
};

Env EnvOf(const Params& p, Env def) {
  if (!p.Has("env")) return def;
  const auto v = p.Nums("env");
  if (v.size() != 4) p.Fail("\"env\" must be [attack, decay, sustain, release]");
  // The floors keep Level from dividing by zero. They apply only to values from the recipe, so the
  // defaults passed in must be nonzero themselves.
  return {std::max(1e-4f, v[0]), std::max(1e-4f, v[1]), v[2], std::max(1e-3f, v[3])};
}

struct Filter {
  int mode = -1;  // -1 none, 0 low, 1 band, 2 high
  double from = 1000, to = 1000, q = 0.707;
};

Filter FilterOf(const Params& p) {
  Filter f;
  if (!p.Has("filter")) return f;
  const Params fp = p.Child("filter");
  const std::string t = fp.Str("type", "lowpass");
  // The value -2 marks an unknown type just long enough for the check below; -1 already means no
  // filter.
  f.mode = t == "lowpass" ? 0 : t == "bandpass" ? 1 : t == "highpass" ? 2 : -2;
  if (f.mode == -2) fp.Fail("\"type\" must be lowpass, bandpass or highpass");
  f.from = fp.Num("freq", 1000);
  // Without "to" the sweep ends where it begins, so the cutoff stays fixed.
  f.to = fp.Num("to", static_cast<float>(f.from));
  f.q = fp.Num("q", 0.707f);
  return f;
}

double Freq(const Params& p, const char* key, double fallback) {
  if (!p.Has(key)) return fallback;
  const auto& v = p.Json()[key];
  if (v.is_string()) {
    try {
      return SoundBaker::NoteFrequency(v.get<std::string>());
    } catch (const BakeError& e) {
      p.Fail(e.what());
    }
  }
  return p.Num(key);
}

// One oscillator note: the shared voice of tone, notes, chords, bass and melody.
struct Voice {
  std::string wave = "sine";
  double f0 = 440, f1 = 440;
  bool expSweep = true;
  double start = 0, len = 0.2;
  Env env;
  double gain = 0.5, pan = 0;
  double vibRate = 0, vibDepth = 0;
  int unison = 1;
  double detune = 0;
  std::vector<float> harmonics;
  double pulse = 0.5;
  Filter filter;
  double fmRatio = 0, fmIndex = 0, fmDecay = 0;
};

// Adds one note to the mix, from its start through the end of its release. The where argument
// serves only to report an unknown wave.
void Render(Mix& mix, const Voice& v, const Params& where) {
  static const char* kWaves[] = {"sine", "square", "saw", "triangle", "pulse", "organ", "fm"};
  if (std::find_if(std::begin(kWaves), std::end(kWaves),
                   [&](const char* w) { return v.wave == w; }) == std::end(kWaves)) {
    where.Fail("unknown wave \"" + v.wave + "\"");
  }
  const size_t s0 = static_cast<size_t>(std::max(0.0, v.start) * SoundBaker::kRate);
  const size_t n = static_cast<size_t>((v.len + v.env.r) * SoundBaker::kRate);
  const int uni = std::max(1, v.unison);
  std::vector<double> phase(uni, 0.0), mphase(uni, 0.0);
  // Spreads the starting phases so that unison voices do not all peak together on the first cycle.
  for (int u = 0; u < uni; ++u) phase[u] = u * 0.37;
  Svf svf;
  // Detuned voices add up roughly by power, so dividing by the square root of their number keeps
  // the loudness about level: four voices are scaled by 0.5.
  const double norm = 1.0 / std::sqrt(static_cast<double>(uni));
  for (size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / SoundBaker::kRate;
    const double e = v.env.Level(t, v.len);
    if (e <= 0 && t > v.len) break;
    // Sweep progress reaches 1 at the end of len and stays there, so pitch and cutoff hold their
    // final values during the release.
    const double k = std::min(1.0, t / std::max(1e-4, v.len));
    // The exponential sweep covers equal musical intervals in equal times: 160 to 42 Hz passes
    // about 82 Hz halfway, where a linear one would be at 101. A ratio needs positive ends, so
    // anything else falls back to linear.
    double f = v.expSweep && v.f0 > 0 && v.f1 > 0 ? v.f0 * std::pow(v.f1 / v.f0, k)
                                                  : v.f0 + (v.f1 - v.f0) * k;
    if (v.vibDepth > 0) f *= std::pow(2.0, v.vibDepth / 12 * std::sin(kTwoPi * v.vibRate * t));
    double sum = 0;
    for (int u = 0; u < uni; ++u) {
      // Spreads the voices evenly across the detune range: three voices with detune 10 sit at -10,
      // 0 and 10 cents.
      const double cents = uni > 1 ? v.detune * (2.0 * u / (uni - 1) - 1) : 0;
      const double fu = f * std::pow(2.0, cents / 1200);
      const double dt = fu / SoundBaker::kRate;
      const double ph = phase[u];
      double s = 0;
      if (v.wave == "sine") {
        s = std::sin(kTwoPi * ph);
      } else if (v.wave == "saw") {
        s = 2 * ph - 1 - PolyBlep(ph, dt);
      } else if (v.wave == "square" || v.wave == "pulse") {
        const double w = v.wave == "square" ? 0.5 : v.pulse;
        // A pulse has two jumps, at phase 0 and at w. The second correction shifts the phase so
        // that its own jump lands on w, and has the opposite sign because the wave falls there.
        s = (ph < w ? 1 : -1) + PolyBlep(ph, dt) - PolyBlep(std::fmod(ph + 1 - w, 1.0), dt);
      } else if (v.wave == "triangle") {
        // No correction is needed, as a triangle changes slope at its corners but never jumps in
        // value.
        s = 4 * std::abs(ph - 0.5) - 1;
      } else if (v.wave == "organ") {
        const std::vector<float> def = {1, 0.5f, 0.3f, 0.2f, 0.1f};
        const auto& h = v.harmonics.empty() ? def : v.harmonics;
        for (size_t j = 0; j < h.size(); ++j) s += h[j] * std::sin(kTwoPi * ph * (j + 1));
        s *= 0.6;
      } else {  // fm
        // The modulation fades over time, so a note starts bright and settles towards a plain
        // sine.
        const double idx = v.fmIndex * std::exp(-t * v.fmDecay);
        s = std::sin(kTwoPi * ph + idx * std::sin(kTwoPi * mphase[u]));
        mphase[u] = std::fmod(mphase[u] + dt * v.fmRatio, 1.0);
      }
      sum += s;
      // The phase is accumulated instead of computed from t, which keeps the wave continuous while
      // the frequency changes.
      phase[u] = std::fmod(ph + dt, 1.0);
    }
    double out = sum * norm;
    if (v.filter.mode >= 0) {
      // The cutoff moves by ratio, like the pitch, so both of its ends must be positive.
      const double c = v.filter.from * std::pow(v.filter.to / v.filter.from, k);
      out = svf.Run(out, c, v.filter.q, v.filter.mode);
    }
    mix.Add(s0 + i, static_cast<float>(out * e * v.gain), static_cast<float>(v.pan));
  }
}

// Reads the settings that the pitched part types share. Pitch, start and length stay at their
// defaults for the caller to fill in, and def is the envelope used when the part has none.
Voice VoiceOf(const Params& p, Env def) {
  Voice v;
  v.wave = p.Str("wave", "sine");
  v.env = EnvOf(p, def);
  v.gain = p.Num("gain", 0.5f);
  v.pan = p.Num("pan", 0);
  if (p.Has("vibrato")) {
    const auto vb = p.Nums("vibrato");
    if (vb.size() != 2) p.Fail("\"vibrato\" must be [rate, depth in semitones]");
    v.vibRate = vb[0];
    v.vibDepth = vb[1];
  }
  v.unison = p.Int("voices", 1);
  v.detune = p.Num("detune", 0);
  if (p.Has("harmonics")) {
    const auto h = p.Nums("harmonics");
    v.harmonics.assign(h.begin(), h.end());
  }
  v.pulse = p.Num("width", 0.5f);
  v.filter = FilterOf(p);
  v.fmRatio = p.Num("ratio", 2);
  v.fmIndex = p.Num("index", 0);
  v.fmDecay = p.Num("indexDecay", 0);
  v.expSweep = p.Str("curve", "exp") == "exp";
  return v;
}

// Fills the part with filtered random samples under an envelope. One random number is drawn per
// frame, so equal seeds and settings give equal sound.
void Noise(Mix& mix, const Params& p, uint64_t seed) {
  Rng rng(seed);
  const double start = p.Num("start", 0), len = p.Num("dur", 0.2f);
  const Env env = EnvOf(p, {0.002, 0.05, 0.6, 0.08});
  const std::string color = p.Str("color", "white");
  if (color != "white" && color != "pink" && color != "brown")
    p.Fail("\"color\" must be white, pink or brown");
  const Filter filter = FilterOf(p);
  const double gain = p.Num("gain", 0.5f), pan = p.Num("pan", 0);
  const size_t s0 = static_cast<size_t>(start * SoundBaker::kRate);
  const size_t n = static_cast<size_t>((len + env.r) * SoundBaker::kRate);
  double b0 = 0, b1 = 0, b2 = 0, brown = 0;
  Svf svf;
  for (size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / SoundBaker::kRate;
    double w = rng.Unit() * 2 - 1;
    if (color == "pink") {
      // Three leaky averages with different memories are summed to approximate pink noise, whose
      // power falls by about 3 dB per octave.
      b0 = 0.99765 * b0 + w * 0.0990460;
      b1 = 0.96300 * b1 + w * 0.2965164;
      b2 = 0.57000 * b2 + w * 1.0526913;
      w = (b0 + b1 + b2 + w * 0.1848) * 0.25;
    } else if (color == "brown") {
      // Brown noise is a running sum of small random steps. The clamp stops it from drifting away,
      // and the factor below raises its low level.
      brown = std::clamp(brown + w * 0.04, -1.0, 1.0);
      w = brown * 2.5;
    }
    if (filter.mode >= 0) {
      const double k = std::min(1.0, t / std::max(1e-4, len));
      w = svf.Run(w, filter.from * std::pow(filter.to / filter.from, k), filter.q, filter.mode);
    }
    mix.Add(s0 + i, static_cast<float>(w * env.Level(t, len) * gain), static_cast<float>(pan));
  }
}

// One drum hit of a kit: kick, snare, hat, open hat, clap, tom, shaker.
void Drum(Mix& mix, char kind, const std::string& name, double at, double gain, uint64_t seed) {
  json j;
  const Params where(j, name);
  if (kind == 'k') {
    Voice v;
    // The fast drop from 160 to 42 Hz makes the thump, and the 4 ms noise burst below adds the
    // click of the beater.
    v.f0 = 160, v.f1 = 42, v.start = at, v.len = 0.09, v.env = {0.001, 0.25, 0.0, 0.05},
    v.gain = gain;
    Render(mix, v, where);
    json n = {{"start", at},
              {"dur", 0.004},
              {"env", {0.0005, 0.003, 0.0, 0.002}},
              {"gain", gain * 0.5},
              {"filter", {{"type", "lowpass"}, {"freq", 3000}}}};
    Noise(mix, Params(n, name), seed);
  } else if (kind == 's') {
    json n = {{"start", at},
              {"dur", 0.02},
              {"env", {0.001, 0.15, 0.0, 0.05}},
              {"gain", gain * 0.9},
              {"filter", {{"type", "bandpass"}, {"freq", 2200}, {"q", 0.8}}}};
    Noise(mix, Params(n, name), seed);
    Voice v;
    v.f0 = 210, v.f1 = 170, v.start = at, v.len = 0.03, v.env = {0.001, 0.06, 0.0, 0.03},
    v.gain = gain * 0.5, v.wave = "triangle";
    Render(mix, v, where);
  } else if (kind == 'h' || kind == 'o') {
    // Closed and open hats differ only in how long the noise decays.
    const double decay = kind == 'h' ? 0.035 : 0.18;
    json n = {{"start", at},
              {"dur", 0.005},
              {"env", {0.0005, decay, 0.0, 0.03}},
              {"gain", gain * 0.35},
              {"filter", {{"type", "highpass"}, {"freq", 7500}}},
              {"pan", 0.25}};
    Noise(mix, Params(n, name), seed);
  } else if (kind == 'c') {
    // Three bursts 11 ms apart imitate many hands, and only the last one rings on. Each takes its
    // own seed, otherwise the bursts would be identical copies.
    for (int b = 0; b < 3; ++b) {
      json n = {{"start", at + b * 0.011},
                {"dur", 0.004},
                {"env", {0.0005, b == 2 ? 0.12 : 0.008, 0.0, 0.02}},
                {"gain", gain * 0.6},
                {"filter", {{"type", "bandpass"}, {"freq", 1300}, {"q", 1.2}}}};
      Noise(mix, Params(n, name), seed + b);
    }
  } else if (kind == 't') {
    Voice v;
    v.f0 = 220, v.f1 = 140, v.start = at, v.len = 0.08, v.env = {0.001, 0.2, 0.0, 0.05},
    v.gain = gain * 0.8;
    Render(mix, v, where);
  } else if (kind == 'z') {
    json n = {{"start", at},
              {"dur", 0.03},
              {"env", {0.01, 0.04, 0.0, 0.02}},
              {"gain", gain * 0.25},
              {"filter", {{"type", "bandpass"}, {"freq", 6000}, {"q", 1.5}}},
              {"pan", -0.3}};
    Noise(mix, Params(n, name), seed);
  }
}

// Bar lines count as spaces, so "C4 E4 | G4 -" gives four tokens and a melody can be divided into
// bars for reading without affecting its timing.
std::vector<std::string> Tokens(const std::string& s) {
  std::vector<std::string> out;
  std::string cur;
  for (char c : s) {
    if (c == ' ' || c == '|' || c == '\n') {
      if (!cur.empty()) out.push_back(cur), cur.clear();
    } else {
      cur += c;
    }
  }
  if (!cur.empty()) out.push_back(cur);
  return out;
}

std::vector<std::string> Progression(const Params& p) {
  std::vector<std::string> out;
  if (!p.Has("progression") || !p.Json()["progression"].is_array())
    p.Fail("missing \"progression\" list");
  for (const auto& c : p.Json()["progression"]) out.push_back(c.get<std::string>());
  if (out.empty()) p.Fail("\"progression\" is empty");
  return out;
}

void Drums(Mix& mix, const Params& p, uint64_t seed) {
  const double beat = 60.0 / p.Num("bpm", 120);
  const int steps = p.Int("steps", 16);  // per bar of four beats
  const int bars = p.Int("bars", 1);
  // At 120 bpm a beat is 0.5 s, so 16 steps per bar are 0.125 s apart.
  const double step = beat * 4 / steps;
  const double swing = p.Num("swing", 0);
  const double gain = p.Num("gain", 0.6f);
  const double start = p.Num("start", 0);
  const std::pair<const char*, char> kit[] = {{"kick", 'k'}, {"snare", 's'}, {"hat", 'h'},
                                              {"clap", 'c'}, {"tom", 't'},   {"shaker", 'z'}};
  int hit = 0;
  for (auto [key, kind] : kit) {
    if (!p.Has(key)) continue;
    const std::string pat = p.Str(key);
    if (pat.empty()) continue;
    for (int i = 0; i < steps * bars; ++i) {
      // Patterns repeat when they are shorter than the part and run on across bar lines, so a
      // 32-character pattern with 16 steps fills two bars.
      const char c = pat[i % pat.size()];
      if (c == '.' || c == '-') continue;
      if (c != 'x' && c != 'X' && c != 'o')
        p.Fail(std::string("pattern \"") + key + "\" may hold only x X o . -");
      // Swing delays every second step by a fraction of a step: 0.5 at 0.125 s per step makes it
      // 0.0625 s late.
      const double at = start + i * step + ((i % 2) ? swing * step : 0);
      // Only the hat has an open variant; on other drums an o sounds like an x.
      const char k = (kind == 'h' && c == 'o') ? 'o' : kind;
      // The counter runs over all drums, so each hit gets different noise. Steps of 17 leave room
      // for the three consecutive seeds of a clap.
      Drum(mix, k, p.Where(), at, gain * (c == 'X' ? 1.0 : 0.7), seed + 17 * ++hit);
    }
  }
}

}  // namespace

double SoundBaker::NoteFrequency(const std::string& note) {
  return MidiFrequency(NoteMidi(note));
}

std::vector<int> SoundBaker::ChordNotes(const std::string& chord, int octave) {
  if (chord.empty()) throw BakeError("empty chord");
  size_t i = 1;
  std::string root(1, chord[0]);
  if (chord.size() > 1 && (chord[1] == '#' || chord[1] == 'b')) root += chord[1], i = 2;
  // The quality suffix is split off first, then its intervals are stacked on the root. "F#m7" in
  // octave 4 has root 66 and yields 66, 69, 73 and 76.
  const int base = NoteMidi(root + std::to_string(octave));
  const std::string q = chord.substr(i);
  std::vector<int> iv;
  if (q.empty())
    iv = {0, 4, 7};
  else if (q == "m")
    iv = {0, 3, 7};
  else if (q == "7")
    iv = {0, 4, 7, 10};
  else if (q == "maj7")
    iv = {0, 4, 7, 11};
  else if (q == "m7")
    iv = {0, 3, 7, 10};
  else if (q == "dim")
    iv = {0, 3, 6};
  else if (q == "aug")
    iv = {0, 4, 8};
  else if (q == "sus4")
    iv = {0, 5, 7};
  else if (q == "sus2")
    iv = {0, 2, 7};
  else if (q == "6")
    iv = {0, 4, 7, 9};
  else if (q == "m6")
    iv = {0, 3, 7, 9};
  else if (q == "add9")
    iv = {0, 4, 7, 14};
  else
    throw BakeError("unknown chord \"" + chord + "\"");
  std::vector<int> out;
  for (int v : iv) out.push_back(base + v);
  return out;
}

Audio SoundBaker::Bake(const std::string& name, const json& recipe) {
  const Params p(recipe, "sound '" + name + "'");
  const double duration = p.Num("duration");
  if (duration <= 0 || duration > 120) p.Fail("\"duration\" must be between 0 and 120 seconds");
  const int channels = p.Int("channels", 1);
  if (channels != 1 && channels != 2) p.Fail("\"channels\" must be 1 or 2");
  const bool loop = p.Bool("loop", false);
  const size_t frames = static_cast<size_t>(std::lround(duration * kRate));
  // Room for releases, echo and reverb to ring out past the clip's end, needed when a loop folds
  // them back.
  const size_t tail = static_cast<size_t>(3.0 * kRate);
  Mix mix(frames + tail);
  if (!recipe.contains("parts") || !recipe["parts"].is_array()) p.Fail("missing \"parts\" list");
  const uint64_t seed = Rng::SeedOf(name);
  int index = 0;
  for (const auto& part : recipe["parts"]) {
    // A part that is not an object gets the type "?", which ends in the unknown-type failure
    // below.
    const std::string type = part.is_object() ? part.value("type", std::string("?")) : "?";
    const Params pp(part, p.Where() + " part " + std::to_string(index) + " (" + type + ")");
    // The label above counts from 0, while the seed uses the incremented index. Moving a part
    // within the list therefore changes its noise.
    const uint64_t pseed = seed + 1000003ull * static_cast<uint64_t>(++index);
    if (type == "tone") {
      Voice v = VoiceOf(pp, {0.005, 0.1, 0.7, 0.1});
      v.f0 = Freq(pp, "freq", 440);
      v.f1 = Freq(pp, "to", v.f0);
      v.start = pp.Num("start", 0);
      v.len = pp.Num("dur", 0.2f);
      Render(mix, v, pp);
    } else if (type == "fm") {
      Voice v = VoiceOf(pp, {0.002, 0.4, 0.0, 0.3});
      v.wave = "fm";
      v.f0 = v.f1 = Freq(pp, "freq", 440);
      v.start = pp.Num("start", 0);
      v.len = pp.Num("dur", 0.3f);
      // Replaces the default of 0 from VoiceOf, with which an fm voice would be a plain sine.
      v.fmIndex = pp.Num("index", 3);
      Render(mix, v, pp);
    } else if (type == "notes") {
      // A list of notes, one every "step" seconds (or all at once with "chord").
      if (!pp.Has("notes") || !part["notes"].is_array()) pp.Fail("missing \"notes\" list");
      const double step = pp.Num("step", 0.1f), start = pp.Num("start", 0);
      const double len = pp.Num("len", static_cast<float>(step));
      const bool chord = pp.Bool("chord", false);
      const double glide = pp.Num("bend", 0);  // semitones each note slides
      int k = 0;
      for (const auto& n : part["notes"]) {
        const std::string note = n.get<std::string>();
        if (note != "-" && note != ".") {
          Voice v = VoiceOf(pp, {0.004, 0.08, 0.6, 0.12});
          try {
            v.f0 = NoteFrequency(note);
          } catch (const BakeError& e) {
            pp.Fail(e.what());
          }
          // A bend of 12 ends an octave higher, and 0 leaves the pitch unchanged.
          v.f1 = v.f0 * std::pow(2.0, glide / 12);
          v.start = start + (chord ? 0 : k * step);
          v.len = len;
          // Accent raises each later note: 0.1 plays the fourth one, k = 3, at 1.3 times the gain.
          // Rests advance k too, so they take up time and count towards the accent.
          v.gain *= pp.Num("accent", 0) * k + 1;
          Render(mix, v, pp);
        }
        ++k;
      }
    } else if (type == "noise") {
      Noise(mix, pp, pseed);
    } else if (type == "drums") {
      Drums(mix, pp, pseed);
    } else if (type == "chords" || type == "bass") {
      const double beat = 60.0 / pp.Num("bpm", 120);
      const double span = pp.Num("beats", 4) * beat;
      const auto prog = Progression(pp);
      const int repeat = pp.Int("repeat", 1);
      const std::string style = pp.Str("style", type == "bass" ? "pattern" : "pad");
      const std::string pat = pp.Str("pattern", "x.x.x.x.");
      const int octave = pp.Int("octave", type == "bass" ? 2 : 4);
      const double start = pp.Num("start", 0);
      for (int rep = 0, c = 0; rep < repeat; ++rep) {
        for (const auto& chordName : prog) {
          std::vector<int> notes;
          try {
            notes = ChordNotes(chordName, octave);
          } catch (const BakeError& e) {
            pp.Fail(e.what());
          }
          // The counter c is not reset between repeats, so chords follow one another: at 120 bpm
          // with 4 beats each, the third starts 4 s in.
          const double t0 = start + c * span;
          ++c;
          auto play = [&](int midi, double at, double len, double g) {
            Voice v = VoiceOf(pp, {0.01, 0.2, 0.7, 0.15});
            v.f0 = v.f1 = MidiFrequency(midi);
            v.start = at;
            v.len = len;
            v.gain *= g;
            Render(mix, v, pp);
          };
          if (type == "chords" && style == "pad") {
            // Dividing by the number of notes keeps a four-note chord from being louder than a
            // triad.
            for (int m : notes) play(m, t0, span, 1.0 / notes.size());
          } else if (type == "chords" && style == "arp") {
            const double rate = pp.Num("rate", 0.5f) * beat;
            const int n = static_cast<int>(std::round(span / rate));
            for (int i = 0; i < n; ++i) {
              // Walks up and back down without repeating the end notes. A triad has a cycle of 4
              // and plays 0, 1, 2, 1.
              const int idx = i % (2 * static_cast<int>(notes.size()) - 2 > 0
                                       ? 2 * static_cast<int>(notes.size()) - 2
                                       : 1);
              const int j = idx < static_cast<int>(notes.size())
                                ? idx
                                : 2 * static_cast<int>(notes.size()) - 2 - idx;
              play(notes[j] + 12 * (i / (2 * static_cast<int>(notes.size())) % 2), t0 + i * rate,
                   rate * 0.9, 0.6);
            }
          } else {
            // Stabs (chords) or a bass line, one token per eighth: x root, 5 fifth, o octave.
            const double eighth = beat / 2;
            const int n = static_cast<int>(std::round(span / eighth));
            for (int i = 0; i < n; ++i) {
              // The pattern restarts with each chord and repeats if it is shorter than the chord's
              // span.
              const char ch = pat[i % pat.size()];
              if (ch == '.' || ch == '-') continue;
              // Dashes lengthen the note before them, but never past the end of the chord. "x--."
              // at 120 bpm holds for 3 * 0.25 * 0.85 = 0.64 s, and the 0.85 leaves a gap before
              // the next note.
              int len = 1;
              while (pat[(i + len) % pat.size()] == '-' && len < n - i) ++len;
              const double l = eighth * len * 0.85;
              if (type == "chords") {
                for (int m : notes) play(m, t0 + i * eighth, l, 1.0 / notes.size());
              } else {
                const int root = notes[0];
                play(ch == '5' ? root + 7 : ch == 'o' ? root + 12 : root, t0 + i * eighth, l, 1.0);
              }
            }
          }
        }
      }
    } else if (type == "melody") {
      const double beat = 60.0 / pp.Num("bpm", 120);
      const double step = pp.Num("step", 0.5f) * beat;
      const auto tokens = Tokens(pp.Str("notes"));
      const double start = pp.Num("start", 0);
      for (size_t i = 0; i < tokens.size(); ++i) {
        // A dash reaching this point follows a rest or opens the melody, since those after a note
        // only add to its length; here it is silence.
        if (tokens[i] == "." || tokens[i] == "-") continue;
        size_t len = 1;
        while (i + len < tokens.size() && tokens[i + len] == "-") ++len;
        Voice v = VoiceOf(pp, {0.01, 0.1, 0.7, 0.12});
        try {
          v.f0 = v.f1 = NoteFrequency(tokens[i]);
        } catch (const BakeError& e) {
          pp.Fail(e.what());
        }
        v.start = start + i * step;
        // With "C4 - - E4" and a step of 0.25 s, C4 is held for 0.675 s and E4 starts at 0.75 s.
        v.len = step * len * 0.9;
        Render(mix, v, pp);
      }
    } else {
      pp.Fail("unknown part type \"" + type + "\"");
    }
  }

  if (p.Has("echo")) {
    const Params e = p.Child("echo");
    const size_t d = static_cast<size_t>(e.Num("delay", 0.15f) * kRate);
    const float fb = e.Num("feedback", 0.35f), wet = e.Num("mix", 0.3f);
    // A delay of zero frames would make each sample feed on itself.
    if (d > 0) {
      std::vector<float> dl(mix.l), dr(mix.r);
      // Going forward lets each echo be echoed again. With feedback 0.35, a click on the left
      // returns on the right at 0.35 and on the left at 0.1225.
      for (size_t i = d; i < dl.size(); ++i) {
        dl[i] += dr[i - d] * fb;  // ping-pong between the channels
        dr[i] += dl[i - d] * fb;
      }
      for (size_t i = 0; i < mix.l.size(); ++i) {
        // The delayed buffer still contains the direct sound, so that keeps its full level and
        // only the repeats are scaled by wet.
        mix.l[i] = mix.l[i] * (1 - wet) + dl[i] * wet;
        mix.r[i] = mix.r[i] * (1 - wet) + dr[i] * wet;
      }
    }
  }
  if (p.Has("reverb")) {
    const float wet = p.Child("reverb").Num("mix", 0.2f),
                room = p.Child("reverb").Num("room", 0.78f);
    for (int ch = 0; ch < 2; ++ch) {
      std::vector<float>& x = ch == 0 ? mix.l : mix.r;
      const std::vector<float> dry = x;
      std::vector<float> out(x.size(), 0.0f);
      // Four parallel combs with unrelated lengths keep their echoes from lining up into a pitch.
      // The right channel uses slightly longer delays, which widens the sound.
      const int combs[] = {1557, 1617, 1491, 1422};
      for (int c : combs) {
        const size_t d = static_cast<size_t>(c + ch * 23);
        std::vector<float> buf(x.size(), 0.0f);
        float low = 0;
        for (size_t i = 0; i < x.size(); ++i) {
          const float prev = i >= d ? buf[i - d] : 0.0f;
          // Smoothing inside the feedback makes high notes die away sooner. It passes low
          // frequencies unchanged, so room must stay below 1 for the reverb to fade.
          low = prev * 0.6f + low * 0.4f;
          buf[i] = dry[i] + low * room;
          out[i] += prev * 0.25f;
        }
      }
      // Two all-pass stages smear the combs' echoes into a denser tail. The buffer must be written
      // before out[i] is overwritten, because it needs the incoming value.
      for (int a : {556, 441}) {
        const size_t d = static_cast<size_t>(a + ch * 11);
        std::vector<float> buf(out.size(), 0.0f);
        for (size_t i = 0; i < out.size(); ++i) {
          const float prev = i >= d ? buf[i - d] : 0.0f;
          buf[i] = out[i] + prev * 0.5f;
          out[i] = prev - out[i] * 0.5f;
        }
      }
      for (size_t i = 0; i < x.size(); ++i) x[i] = dry[i] * (1 - wet) + out[i] * wet * 1.5f;
    }
  }

  if (loop) {
    // Adds what rings past the end to the beginning, so the loop point is seamless. The modulo
    // wraps a clip shorter than the tail several times: one of 1 s receives three layers.
    for (size_t i = 0; i < tail; ++i) {
      mix.l[i % frames] += mix.l[frames + i];
      mix.r[i % frames] += mix.r[frames + i];
    }
  } else {
    // A short fade keeps a clip that is cut at its duration from clicking.
    const size_t fade = std::min<size_t>(frames, kRate / 200);
    for (size_t i = 0; i < fade; ++i) {
      const float k = static_cast<float>(i) / fade;
      mix.l[frames - 1 - i] *= k;
      mix.r[frames - 1 - i] *= k;
    }
  }
  mix.l.resize(frames);
  mix.r.resize(frames);

  float peak = 0;
  for (size_t i = 0; i < frames; ++i)
    peak = std::max({peak, std::abs(mix.l[i]), std::abs(mix.r[i])});
  const float gain = p.Num("gain", 0.8f);
  // Near silence is muted, because dividing by a tiny peak would blow up residue. Without
  // normalizing, the gain applies directly to the mix.
  const float scale = peak > 1e-6f ? (p.Bool("normalize", true) ? gain / peak : gain) : 0.0f;
  Audio a;
  a.rate = kRate;
  a.channels = channels;
  a.samples.resize(frames * channels);
  for (size_t i = 0; i < frames; ++i) {
    if (channels == 1) {
      // The tanh curve rounds off loud samples instead of clipping them, and the divisor maps 1 to
      // 1. A level of 0.8 comes out near 0.88.
      a.samples[i] = std::tanh((mix.l[i] + mix.r[i]) * 0.5f * scale * 1.1f) / std::tanh(1.1f);
    } else {
      a.samples[2 * i] = std::tanh(mix.l[i] * scale * 1.1f) / std::tanh(1.1f);
      a.samples[2 * i + 1] = std::tanh(mix.r[i] * scale * 1.1f) / std::tanh(1.1f);
    }
  }
  return a;
}

}  // namespace lumora::bake
