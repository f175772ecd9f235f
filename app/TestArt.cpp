/*
 * Supplies sprites and sounds, preferring baked assets and otherwise computing them from formulas.
 * Most getters ask for a baked asset first, then call Paint or Synth with a function that gives
 * the colour at a point or the sound level at a time. Those two register what they make under a
 * fixed name in the engine's asset store, so later calls find it there and skip the work. A
 * changed formula or size therefore needs its own name if both results are to exist in one run.
 */
#include "app/TestArt.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/ui/Assets.h"

namespace {

constexpr float kPi = 3.14159265f;

struct Rgba {
  float r, g, b, a;
};

uint32_t Pack(Rgba c) {
  auto b = [](float v) { return static_cast<uint32_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); };
  return (b(c.a) << 24) | (b(c.b) << 16) | (b(c.g) << 8) | b(c.r);
}

Rgba Mix(Rgba a, Rgba b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
          a.a + (b.a - a.a) * t};
}

// Paints a sprite pixel by pixel with 4×4 supersampling; `paint` gives the colour at a point
// in pixel units, or alpha 0 outside the shape.
std::shared_ptr<const engine::Sprite> Paint(const std::string& name, int w, int h,
                                            const std::function<Rgba(float, float)>& paint,
                                            engine::SpriteBorder border = {}) {
  // The name is the cache key: if it is already known, size, paint and border are ignored.
  if (engine::Assets::HasSprite(name)) return engine::Assets::LoadSprite(name);
  std::vector<uint32_t> px(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      Rgba sum{0, 0, 0, 0};
      for (int sy = 0; sy < 4; ++sy) {
        for (int sx = 0; sx < 4; ++sx) {
          const Rgba c = paint(x + (sx + 0.5f) / 4, y + (sy + 0.5f) / 4);
          // Colours are weighted by alpha so that samples outside the shape add nothing. If 8 of
          // 16 samples hit an opaque shape, the pixel keeps the shape's full colour at alpha 0.5.
          sum.r += c.r * c.a;
          sum.g += c.g * c.a;
          sum.b += c.b * c.a;
          sum.a += c.a;
        }
      }
      // Colour averaged over covered samples only, so edges do not darken.
      const Rgba out = sum.a > 0 ? Rgba{sum.r / sum.a, sum.g / sum.a, sum.b / sum.a, sum.a / 16}
                                 : Rgba{1, 1, 1, 0};
      px[static_cast<size_t>(y) * w + x] = Pack(out);
    }
  }
  return engine::Assets::AddSprite(name, w, h, std::move(px), border);
}

// Signed distance to the outline of a box with corner radius r: negative inside, zero on the edge,
// positive outside. For a 96 by 96 box with r 22, the centre gives -48, the middle of a side 0 and
// the very corner about 9.1.
float RoundedBoxDistance(float x, float y, float w, float h, float r) {
  const float qx = std::abs(x - w / 2) - (w / 2 - r), qy = std::abs(y - h / 2) - (h / 2 - r);
  return std::hypot(std::max(qx, 0.f), std::max(qy, 0.f)) + std::min(std::max(qx, qy), 0.f) - r;
}

Rgba CoinAt(float x, float y, float size, float squash) {
  const float c = size / 2;
  // Dividing by squash narrows the coin: at 0.5, a point 20 pixels to the side is treated as 40
  // away. The floor of 0.05 prevents division by zero when the coin is edge on and leaves a thin
  // sliver visible.
  const float dx = (x - c) / std::max(0.05f, squash), dy = y - c;
  const float d = std::hypot(dx, dy);
  if (d > c - 1) return {0, 0, 0, 0};
  const Rgba rim{0.78f, 0.5f, 0.08f, 1}, face{1.f, 0.84f, 0.3f, 1}, shine{1.f, 0.97f, 0.75f, 1};
  if (d > c * 0.82f) return Mix(rim, face, std::max(0.f, (dy / c + 1) / 2 - 0.2f));
  // Brightest towards smaller x and y, 0.5 at the centre. Squaring it below pulls the shine
  // together, so the centre gets only a quarter of it.
  const float light = std::clamp(0.5f - dy / c * 0.6f - dx / c * 0.2f, 0.f, 1.f);
  Rgba col = Mix(face, shine, light * light);
  // An embossed ring inside the face.
  if (std::abs(d - c * 0.62f) < c * 0.035f) col = Mix(col, rim, 0.55f);
  return col;
}

std::shared_ptr<engine::AudioClip> Synth(const std::string& name, float seconds,
                                         const std::function<float(float)>& wave) {
  // As in Paint, a known name returns the stored clip without running the wave again.
  if (engine::Assets::HasClip(name)) return engine::Assets::LoadClip(name);
  const int rate = 22050;
  std::vector<int16_t> samples(static_cast<size_t>(seconds * rate));
  for (size_t i = 0; i < samples.size(); ++i)
    samples[i] = static_cast<int16_t>(std::clamp(wave(i / float(rate)), -1.f, 1.f) * 30000);
  auto clip = engine::AudioClip::FromSamples(name, samples, rate);
  engine::Assets::AddClip(clip);
  clip->LoadAudioData();
  return clip;
}

}  // namespace

// Returns null when the name is not in the store, which is how callers choose their fallback.
std::shared_ptr<const engine::Sprite> TestArt::Baked(const char* name) {
  return engine::Assets::HasSprite(name) ? engine::Assets::LoadSprite(name) : nullptr;
}

std::shared_ptr<engine::AudioClip> TestArt::BakedClip(const char* name) {
  return engine::Assets::HasClip(name) ? engine::Assets::LoadClip(name) : nullptr;
}

// The fallback has its own chain: a baked coin sound if there is one, else the computed notes.
std::shared_ptr<engine::AudioClip> TestArt::BigWinSound() {
  if (auto baked = BakedClip("common/big_win")) return baked;
  return WinSound();
}

// Has no computed substitute, so the result is null without the baked clip and callers must allow
// for that.
std::shared_ptr<engine::AudioClip> TestArt::Music() {
  return BakedClip("common/menu_music");
}

std::shared_ptr<const engine::Sprite> TestArt::Backdrop() {
  if (auto baked = Baked("lobby/bg")) return baked;
  return Paint("test/backdrop", 4, 256, [](float, float y) {
    const float t = y / 256;
    const Rgba top{0.20f, 0.07f, 0.36f, 1}, mid{0.09f, 0.06f, 0.26f, 1}, low{0.03f, 0.09f, 0.2f, 1};
    // Both halves reach mid at t = 0.55, so the gradient has no visible seam.
    return t < 0.55f ? Mix(top, mid, t / 0.55f) : Mix(mid, low, (t - 0.55f) / 0.45f);
  });
}

std::shared_ptr<const engine::Sprite> TestArt::Coin() {
  if (auto baked = Baked("ui/coin")) return baked;
  return Paint("test/coin", 160, 160, [](float x, float y) { return CoinAt(x, y, 160, 1); });
}

std::vector<std::shared_ptr<const engine::Sprite>> TestArt::CoinTurnFrames() {
  std::vector<std::shared_ptr<const engine::Sprite>> frames;
  for (int i = 0; i < 8; ++i)
    if (auto baked = Baked(("ui/coin_spin_" + std::to_string(i)).c_str())) frames.push_back(baked);
  // The baked turn is used only when all 8 frames exist; a partial set is discarded so that the
  // animation has no gaps.
  if (frames.size() == 8) return frames;
  frames.clear();
  for (int i = 0; i < 12; ++i) {
    // Twelve steps cover half a turn. The width goes from full at i = 0 to edge on at i = 6 and
    // back to about 0.97 at i = 11, so the sequence loops smoothly.
    const float squash = std::abs(std::cos(i * kPi / 12));
    frames.push_back(Paint("test/coin-turn-" + std::to_string(i), 96, 96,
                           [squash](float x, float y) { return CoinAt(x, y, 96, squash); }));
  }
  return frames;
}

std::shared_ptr<const engine::Sprite> TestArt::Star() {
  return Paint("test/star", 128, 128, [](float x, float y) {
    const float dx = x - 64, dy = y - 66;
    const float r = std::hypot(dx, dy);
    // The quarter turn puts angle 0 straight up, where one point of the star sits.
    const float a = std::atan2(dy, dx) + kPi / 2;
    // Radius of a five-pointed star's outline at angle a.
    const float k = std::fmod(std::fmod(a, 2 * kPi / 5) + 2 * kPi / 5, 2 * kPi / 5) / (2 * kPi / 5);
    // k runs from 0 to 1 across each fifth of the circle. The outline is 60 from the centre at
    // both ends, the points, and 27 at k = 0.5, the notch between them.
    const float edge = 60 * (0.45f + 0.55f * std::abs(1 - 2 * k));
    if (r > edge) return Rgba{0, 0, 0, 0};
    return Mix(Rgba{1, 0.98f, 0.8f, 1}, Rgba{1, 0.72f, 0.15f, 1}, std::min(1.f, r / edge));
  });
}

// Painted in near-white greys so that a tint set on the image gives the tile its colour. The
// border of 30 is wider than the corner radius of 22, so slicing leaves the round corners
// unstretched.
std::shared_ptr<const engine::Sprite> TestArt::Tile() {
  return Paint("test/tile", 96, 96,
               [](float x, float y) {
                 const float d = RoundedBoxDistance(x, y, 96, 96, 22);
                 if (d > 0) return Rgba{0, 0, 0, 0};
                 const float t = y / 96;
                 Rgba c = Mix(Rgba{1, 1, 1, 1}, Rgba{0.72f, 0.72f, 0.8f, 1}, t);
                 if (d > -4) c = Mix(c, Rgba{1, 1, 1, 1}, 0.6f);  // a light rim
                 return c;
               },
               {30, 30, 30, 30});
}

std::shared_ptr<const engine::Sprite> TestArt::ButtonFace() {
  return Paint("test/button", 96, 96,
               [](float x, float y) {
                 const float d = RoundedBoxDistance(x, y, 96, 96, 30);
                 if (d > 0) return Rgba{0, 0, 0, 0};
                 const float t = y / 96;
                 // The shade drops from 0.9 to 0.82 at the middle, which leaves a crease across
                 // the face.
                 Rgba c = t < 0.5f ? Mix(Rgba{1, 1, 1, 1}, Rgba{0.9f, 0.9f, 0.9f, 1}, t * 2)
                                   : Mix(Rgba{0.82f, 0.82f, 0.82f, 1}, Rgba{0.68f, 0.68f, 0.68f, 1},
                                         (t - 0.5f) * 2);
                 if (d > -3) c = Mix(c, Rgba{0.5f, 0.5f, 0.5f, 1}, 0.5f);
                 return c;
               },
               {36, 36, 36, 36});
}

std::shared_ptr<engine::AudioClip> TestArt::ClickSound() {
  if (auto baked = BakedClip("common/spin_click")) return baked;
  return Synth("test/click", 0.08f,
               [](float t) { return std::sin(2 * kPi * 1800 * t) * std::exp(-t * 60) * 0.8f; });
}

std::shared_ptr<engine::AudioClip> TestArt::StopSound() {
  if (auto baked = BakedClip("common/reel_stop")) return baked;
  return Synth("test/stop", 0.18f, [](float t) {
    // The two tones peak at 1.4 together; the factor 0.7 keeps the sum at 0.98, just under the
    // clamp.
    return (std::sin(2 * kPi * 140 * t) + 0.4f * std::sin(2 * kPi * 420 * t)) * std::exp(-t * 28) *
           0.7f;
  });
}

std::shared_ptr<engine::AudioClip> TestArt::WinSound() {
  if (auto baked = BakedClip("common/coin_collect")) return baked;
  return Synth("test/win", 0.9f, [](float t) {
    static const float notes[4] = {523.25f, 659.25f, 783.99f, 1046.5f};
    // Each note lasts 0.12 s and the last one rings on to the end. At t = 0.3, n is 2 and local is
    // 0.06; the fade uses local, so it starts afresh with each note.
    const int n = std::min(3, static_cast<int>(t / 0.12f));
    const float local = t - n * 0.12f;
    return std::sin(2 * kPi * notes[n] * t) * std::exp(-local * 5) * 0.5f;
  });
}
