#pragma once
#include <memory>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Random.h"
#include "engine/core/Vec2.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace engine {

// A small particle emitter (sparkles, coin bursts): particles leave the object's position in a
// cone, fall under gravity, and shrink and fade from their start to their end look over their
// life. Particles live in the object's space, so moving the object moves them. Its own seeded
// generator keeps runs repeatable without disturbing the game's Random.
class ParticleEmitter : public Graphic {
 public:
  struct Settings {
    float rate = 20;  // particles a second while emitting
    float lifeMin = 0.6f, lifeMax = 1.2f;
    float speedMin = 150, speedMax = 350;  // design pixels a second
    float direction = -90;                 // degrees; -90 is up the screen
    float spread = 60;                     // degrees either side of the direction
    Vec2 gravity{0, 600};
    float startSize = 28, endSize = 6;
    Color startColor{1, 0.9f, 0.4f, 1};
    Color endColor{1, 0.5f, 0.1f, 0};
    float spinMin = -180, spinMax = 180;  // degrees a second
    int maxParticles = 300;
  };

  ParticleEmitter();

  Settings& GetSettings() { return settings_; }
  void SetSettings(const Settings& s) { settings_ = s; }
  void SetSprite(std::shared_ptr<const Sprite> sprite) { sprite_ = std::move(sprite); }
  // Emits continuously at the rate while on.
  void SetEmitting(bool on) { emitting_ = on; }
  bool Emitting() const { return emitting_; }
  // Emits `count` particles at once.
  void Burst(int count);
  // Removes every particle.
  void Clear() { particles_.clear(); }
  int ParticleCount() const { return static_cast<int>(particles_.size()); }
  void Seed(uint64_t seed) { rng_.Seed(seed); }

  void Emit(DrawList& list, const DrawContext& context) const override;

 protected:
  void OnUpdate() override;

 private:
  struct Particle {
    Vec2 position, velocity;
    float age = 0, life = 1, rotation = 0, spin = 0;
  };
  void Spawn();
  Settings settings_;
  std::shared_ptr<const Sprite> sprite_;
  std::vector<Particle> particles_;
  RandomGenerator rng_{0x5061727469636c65ull};
  bool emitting_ = false;
  float carry_ = 0;
};

}  // namespace engine
