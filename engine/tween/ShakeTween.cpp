/*
 * Draws a list of offsets once in the constructor and then walks it by eased progress. Nothing is
 * random after that, so the same progress gives the same offset again in later loops and when
 * played backwards.
 */
#include "engine/tween/ShakeTween.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"

namespace engine {

ShakeTween::ShakeTween(std::function<Vec2()> getter, std::function<void(Vec2)> setter,
                       float duration, Vec2 strength, int vibrato, float randomness, bool fadeOut)
    : Tween(duration, Ease::Linear), getter_(std::move(getter)), setter_(std::move(setter)) {
  constexpr float kDegToRad = 3.14159265358979f / 180.f;
  // The number of offsets is vibrato times duration: 10 and 0.5 s make 5. At least 2 are kept, so
  // one real offset comes before the closing zero.
  const int count = std::clamp(static_cast<int>(std::max(0, vibrato) * std::max(0.f, duration)),
                               2, 10000);
  randomness = std::clamp(randomness, 0.f, 180.f);
  RandomGenerator& rng = Random::Shared();
  float angle = rng.Range(0.f, 360.f);
  offsets_.resize(count);
  for (int i = 0; i < count - 1; ++i) {
    // Each offset heads roughly opposite the previous one, within `randomness` degrees.
    if (i > 0) angle = angle - 180 + rng.Range(-randomness, randomness);
    // With 5 offsets and fadeOut the sizes are 1, 0.8, 0.6 and 0.4.
    const float size = fadeOut ? 1.f - static_cast<float>(i) / count : 1.f;
    offsets_[i] = {std::cos(angle * kDegToRad) * strength.x * size,
                   std::sin(angle * kDegToRad) * strength.y * size};
  }
  offsets_[count - 1] = {0, 0};
}

void ShakeTween::Begin() {
  if (getter_) start_ = getter_();
}

void ShakeTween::Render(double eased, bool) {
  if (!setter_) return;
  const double x = std::clamp(eased, 0.0, 1.0) * static_cast<double>(offsets_.size());
  // At eased 1 with 5 offsets x is 5, past the list, so i stays at 4 and f becomes 1, which lands
  // on the closing zero.
  const size_t i = std::min(static_cast<size_t>(x), offsets_.size() - 1);
  const double f = x - static_cast<double>(i);
  const Vec2 from = i == 0 ? Vec2{} : offsets_[i - 1];
  const Vec2 to = offsets_[i];
  const Vec2 offset{static_cast<float>(from.x * (1 - f) + to.x * f),
                    static_cast<float>(from.y * (1 - f) + to.y * f)};
  setter_(start_ + offset);
}

void ShakeTween::Release() {
  getter_ = nullptr;
  setter_ = nullptr;
}

}  // namespace engine
