// Frame time of a busy screen with the SDL backend: 200 sprites, 50 texts (10 of them change
// every frame) and 20 running tweens, drawn by SDL's software renderer. Each benchmark
// iteration is one whole frame: engine frame (updates, tweens), draw list, drawing and present.
// Run it under a virtual display:  bench/frame/run_frame_bench.sh [BUILD_DIR]
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/backends/sdl/SdlBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Assets.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ShapeSprites.h"
#include "engine/ui/Text.h"

namespace {

using namespace engine;

constexpr int kSprites = 200;
constexpr int kTexts = 50;
constexpr int kChangingTexts = 10;
constexpr int kTweens = 20;
// Frames run before timing starts; at the fixed step of 1/60 s they cover one second of engine
// time.
constexpr int kWarmupFrames = 60;

// Cycles through eight baked sprites and falls back to a generated shape when one is missing, so
// the scene can be built without the baked assets. For i = 13 the name is entry 5, "ui/sparkle",
// and the fallback for an odd i is the circle.
std::shared_ptr<const Sprite> Pick(int i) {
  static const char* baked[] = {"fp/wild", "fp/parrot",  "fp/drums",        "fp/heart",
                                "ui/coin", "ui/sparkle", "ui/button_green", "ui/panel_dark"};
  const char* name = baked[i % 8];
  if (Assets::HasSprite(name)) return Assets::LoadSprite(name);
  return i % 2 ? ShapeSprites::Circle() : ShapeSprites::RoundedRect(16);
}

// Builds the measured screen; returns the labels that change every frame.
std::vector<Text*> BuildScene() {
  SceneObject* canvas = SceneObject::Create("Canvas");
  canvas->AddComponent<Canvas>();
  SceneObject* bg = RectTransform::CreateObject("Backdrop", canvas, {960, 540}, {1920, 1080});
  if (Assets::HasSprite("lobby/bg")) {
    bg->AddComponent<Image>(Assets::LoadSprite("lobby/bg"));
  } else {
    bg->AddComponent<Image>(nullptr, Color::FromHex(0x201040));
  }
  // The fixed seed repeats the same random numbers in every run, which keeps results comparable.
  // Adding or moving a Range call shifts every value drawn after it.
  RandomGenerator rng(42);
  std::vector<SceneObject*> sprites;
  for (int i = 0; i < kSprites; ++i) {
    const Vec2 at{rng.Range(60.f, 1860.f), rng.Range(60.f, 1020.f)};
    const float size = rng.Range(64.f, 140.f);
    SceneObject* o =
        RectTransform::CreateObject("Sprite" + std::to_string(i), canvas, at, {size, size});
    auto* img = o->AddComponent<Image>(Pick(i));
    // Remainders 6 and 7 are the button and the panel in Pick's table, so this test must follow
    // any change to the order there.
    if (i % 8 >= 6) img->SetType(ImageType::Sliced);
    img->SetColor(Color{1, 1, 1, rng.Range(0.6f, 1.f)});
    if (i % 10 == 0) o->SetRotation(rng.Range(0.f, 360.f));
    sprites.push_back(o);
  }
  std::vector<Text*> changing;
  for (int i = 0; i < kTexts; ++i) {
    // Five columns 400 apart and rows 100 apart: text 7 is in column 2 of row 1, at (960, 160).
    const Vec2 at{160.f + (i % 5) * 400.f, 60.f + (i / 5) * 100.f};
    SceneObject* o = RectTransform::CreateObject("Text" + std::to_string(i), canvas, at, {380, 60});
    auto* t = o->AddComponent<Text>("<b>Label " + std::to_string(i) + "</b> <color=#ffd54a>" +
                                        std::to_string(i * 1234) + " GC</color>",
                                    30);
    t->SetShadow(Color{0, 0, 0, 0.5f}, {0, 2});
    if (i < kChangingTexts) changing.push_back(t);
  }
  for (int i = 0; i < kTweens; ++i) {
    // Every seventh sprite moves, from 0 to 133 for 20 tweens. The index must stay below kSprites,
    // so 200 sprites allow at most 29 tweens at this stride.
    SceneObject* o = sprites[static_cast<size_t>(i) * 7];
    Tween::LocalMove(o, o->Position() + Vec2{rng.Range(-200.f, 200.f), rng.Range(-120.f, 120.f)},
                     rng.Range(0.8f, 2.f))
        ->SetEase(Ease::InOutSine)
        ->SetLoops(-1, LoopType::Yoyo);
  }
  return changing;
}

// Builds the scene once, runs the warm-up, then times each frame with its own clock. The same
// measurement goes to the library and into a list, because the median and the 99th percentile need
// the single frame times.
void BM_FrameSoftwareRenderer(benchmark::State& state) {
  std::string error;
  auto backend = SdlBackend::Create({"frame bench", 1280, 720, false}, &error);
  if (!backend) {
    state.SkipWithError(error.c_str());
    return;
  }
  Engine::Reset();
  std::vector<Text*> changing = BuildScene();
  long frame = 0;
  // One whole frame, shared by the warm-up and the timed loop so that both do the same work. The
  // labels are set before the engine frame, and their numbers rise by 37 a frame: label 3 shows 77
  // in frame 2 and 114 in frame 3, so no text stays the same from one frame to the next.
  auto oneFrame = [&] {
    for (size_t i = 0; i < changing.size(); ++i)
      changing[i]->SetText("<b>Counter</b> <color=#7fe3ff>" + std::to_string(frame * 37 + i) +
                           "</color>");
    backend->PollEvents();
    // A fixed step moves the tweens equally far each frame, however long the frame really takes.
    Engine::Frame(1.0 / 60);
    backend->Render();
    ++frame;
  };
  for (int i = 0; i < kWarmupFrames; ++i) oneFrame();
  std::vector<double> ms;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    oneFrame();
    const auto t1 = std::chrono::steady_clock::now();
    const double seconds = std::chrono::duration<double>(t1 - t0).count();
    state.SetIterationTime(seconds);
    ms.push_back(seconds * 1000);
  }
  std::sort(ms.begin(), ms.end());
  // With 1200 sorted times the median is entry 600 and the 99th percentile entry 1188, which
  // leaves 11 entries above it. The min keeps the index inside the list.
  const double median = ms[ms.size() / 2];
  const double p99 = ms[std::min(ms.size() - 1, static_cast<size_t>(ms.size() * 0.99))];
  state.counters["median_ms"] = median;
  state.counters["p99_ms"] = p99;
  state.counters["max_ms"] = ms.back();
  std::printf(
      "frame bench (%s renderer, %d sprites, %d texts, %d tweens, %zu frames): "
      "median %.2f ms, p99 %.2f ms (targets: median < 8, p99 < 16)\n",
      backend->RendererName().c_str(), kSprites, kTexts, kTweens, ms.size(), median, p99);
  Engine::Reset();
}

// The fixed iteration count gives the percentiles the same sample size in each run. Manual time
// makes the library use the values passed to SetIterationTime.
BENCHMARK(BM_FrameSoftwareRenderer)
    ->Iterations(1200)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // The software renderer is what is measured, unless the caller picks another.
  setenv("SDL_RENDER_DRIVER", "software", 0);
  // The last argument 0 keeps a value the caller has already set. Both variables must be in place
  // before the backend is created, since SDL reads them when it starts up.
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
