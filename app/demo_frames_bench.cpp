// Frame times of the demo scenes and four of the game's as the player runs them
// headless (stepped clock, 1280 x 720), on one render thread and with the workers
// each frame chooses from its work (the default, up to one per core). Each case
// loads its scene, runs 30 frames to settle, then times whole frames; the render
// counter is the share of the frame spent drawing, the draws counter how many
// draws a frame makes and the threads counter how many threads a draw used on
// average.
// Run: build-*/app/demo_frames_bench [--benchmark_filter=...], or through
// tools/bench_pairs.py for the pairs interleaved and their ratios.
#include <benchmark/benchmark.h>

#include <chrono>
#include <iterator>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/core/settings.h"
#include "engine/player/install_all.h"
#include "engine/render/render_service.h"
#include "register_game.h"

namespace {

using namespace engine;

const char* kScenes[] = {"0.Demo", "Demo_Button", "Demo_Drag", "Demo_Sound", "Demo_Text", "5.QV_Lobby", "6.QV_Hair", "10.QV_Spa", "12.QV_Party"};

void BM_DemoFrame(benchmark::State& state) {
  const std::string scene = kScenes[state.range(0)];
  const int threads = static_cast<int>(state.range(1));
  EngineConfig ec;
  ec.assetsDir = QV_ASSETS_DIR;
  ec.steppedClock = true;
  ec.headless = true;
  Engine e(ec);
  Settings& s = e.settings();
  s.LoadFile(ec.assetsDir + "/settings.json");
  s.Set("screen.width", 1280);
  s.Set("screen.height", 720);
  s.Set("player.headless", true);
  s.Set("render.threads", threads);
  InstallEngineParts(e);
  RegisterGameTypes(e);
  if (!e.scenes().LoadSceneImmediate(scene)) {
    state.SkipWithError("the scene did not load");
    return;
  }
  for (int i = 0; i < 30; ++i) e.RunFrame(1 / 60.0f);
  RenderService& rs = e.Get<RenderService>();
  double render = 0;
  const long long draws0 = rs.rasterizer().draws(), used0 = rs.rasterizer().threadsUsed();
  for (auto _ : state) {
    e.RunFrame(1 / 60.0f);
    state.PauseTiming();
    auto t0 = std::chrono::steady_clock::now();
    rs.RenderFrame();  // the frame's drawing alone, once more
    render += std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
    state.ResumeTiming();
  }
  state.counters["render_us"] = render / static_cast<double>(state.iterations());
  const long long draws = rs.rasterizer().draws() - draws0;
  state.counters["draws"] = static_cast<double>(draws) / static_cast<double>(state.iterations()) / 2;  // a frame's
  state.counters["threads"] = draws ? static_cast<double>(rs.rasterizer().threadsUsed() - used0) / draws : 1.0;
  state.SetLabel(scene + (threads == 1 ? " 1 thread" : " chosen workers"));
}

void Args(benchmark::internal::Benchmark* b) {
  for (int scene = 0; scene < static_cast<int>(std::size(kScenes)); ++scene)
    for (int threads : {1, 0}) b->Args({scene, threads});
  b->Unit(benchmark::kMicrosecond)->UseRealTime();
}
BENCHMARK(BM_DemoFrame)->Apply(Args);

}  // namespace
