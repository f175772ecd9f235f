/*
 * Simulates particles in the object's local space and emits one draw item for each. OnUpdate ages
 * and moves the living, removes the expired, then spawns new ones, so a fresh particle is not
 * moved until the next update.
 */
#include "engine/ui/ParticleEmitter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/ShapeSprites.h"

namespace engine {
namespace {
Color Mix(const Color& a, const Color& b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
          a.a + (b.a - a.a) * t};
}
}  // namespace

ParticleEmitter::ParticleEmitter() : Graphic(false) {
  sprite_ = ShapeSprites::SoftDot();
}

void ParticleEmitter::Burst(int count) {
  for (int i = 0; i < count; ++i) Spawn();
}

void ParticleEmitter::Spawn() {
  // At the limit the request is dropped, so a large Burst may add fewer than asked.
  if (static_cast<int>(particles_.size()) >= settings_.maxParticles) return;
  const Settings& s = settings_;
  Particle p;
  const float angle = (s.direction + rng_.Range(-s.spread, s.spread)) * 3.14159265f / 180.f;
  const float speed = rng_.Range(s.speedMin, s.speedMax);
  p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
  p.life = rng_.Range(s.lifeMin, s.lifeMax);
  p.rotation = rng_.Range(0.f, 360.f);
  p.spin = rng_.Range(s.spinMin, s.spinMax);
  particles_.push_back(p);
}

void ParticleEmitter::OnUpdate() {
  const float dt = Time::DeltaTime();
  for (auto& p : particles_) {
    p.age += dt;
    // Velocity changes before position, so this step's gravity already counts in the movement.
    p.velocity += settings_.gravity * dt;
    p.position += p.velocity * dt;
    p.rotation += p.spin * dt;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });
  if (emitting_) {
    // The fraction carries over between updates: at rate 20 and 0.016 s each adds 0.32, so the
    // fourth reaches 1.28, spawns one and leaves 0.28.
    carry_ += settings_.rate * dt;
    while (carry_ >= 1) {
      Spawn();
      carry_ -= 1;
    }
  }
}

void ParticleEmitter::Emit(DrawList& list, const DrawContext& context) const {
  if (particles_.empty()) return;
  const DrawItem base = MakeItem(context);
  for (const auto& p : particles_) {
    // Share of life used up, which drives size and colour: halfway, sizes 28 to 6 give 17.
    const float t = std::clamp(p.age / p.life, 0.f, 1.f);
    const float size = settings_.startSize + (settings_.endSize - settings_.startSize) * t;
    DrawItem item = base;
    item.sprite = sprite_.get();
    // The particle's own placement applies first, then the object's, so particles follow the
    // object.
    item.transform = base.transform * Affine::Compose(p.position, p.rotation, {1, 1});
    item.rect = {-size / 2, -size / 2, size, size};
    const Color c = Mix(settings_.startColor, settings_.endColor, t);
    item.color = {c.r * base.color.r, c.g * base.color.g, c.b * base.color.b, c.a * base.color.a};
    // Recomputed because a particle can fade out while the base colour stays opaque.
    item.visible = item.color.a > 0.001f;
    item.raycastTarget = false;
    list.Add(item);
  }
}

}  // namespace engine
