// One engine frame with 2,000 active objects (each with an updating component) and 500 running
// tweens, headless. Reports nanoseconds per frame.
#include <benchmark/benchmark.h>

#include "engine/backends/headless/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"

namespace {

// Gives each object a small piece of per-frame work: it turns its owner by 90 per second of engine
// time, so a frame of 0.02 s adds 1.8.
class Spinner : public engine::Component {
 protected:
  void OnUpdate() override {
    Owner()->SetRotation(Owner()->Rotation() + 90.f * engine::Time::DeltaTime());
  }
};

void BuildScene(int objects, int tweens) {
  // The benchmark library may call a benchmark function several times, so each build first clears
  // what the last one left.
  engine::Engine::Reset();
  auto* root = engine::SceneObject::Create("root");
  for (int i = 0; i < objects; ++i) {
    auto* o = engine::SceneObject::Create("o" + std::to_string(i), root);
    // Forty objects to a row: object 85 is in column 5 of row 2, at (240, 40).
    o->SetPosition({static_cast<float>(i % 40) * 48, static_cast<float>(i / 40) * 20});
    o->AddComponent<Spinner>();
    if (i < tweens) {
      // Endless loops keep the tweens running however many frames are timed, and lengths from 1.0
      // to 1.6 s spread out their turning points.
      engine::Tween::LocalMove(o, o->Position() + engine::Vec2{30, 10}, 1.f + (i % 7) * 0.1f)
          ->SetLoops(-1, engine::LoopType::Yoyo)
          ->SetEase(engine::Ease::InOutSine);
    }
  }
}

void BM_EngineFrame(benchmark::State& state) {
  const int objects = static_cast<int>(state.range(0));
  const int tweens = static_cast<int>(state.range(1));
  BuildScene(objects, tweens);
  engine::HeadlessBackend app;
  app.Step();  // starts every component and tween
  for (auto _ : state) app.Step();
  state.counters["objects"] = objects;
  state.counters["tweens"] = tweens;
  engine::Engine::Reset();
}

BENCHMARK(BM_EngineFrame)->Args({2000, 500})->Unit(benchmark::kNanosecond);

}  // namespace

BENCHMARK_MAIN();
