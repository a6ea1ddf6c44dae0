// Costs of the core's hot paths: a frame of updating components and waiting
// routines, creating and destroying objects, and building a large scene file.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "engine/core/core.h"

using namespace engine;

namespace {

class Spinner : public Component {
 public:
  float angle = 0.0f;
  void Update() override { angle += Time::deltaTime(); }
};

Routine Waiter() {
  for (;;) co_await WaitForSeconds(1000.0f);
}

void BM_FrameWithUpdatesAndRoutines(benchmark::State& state) {
  Engine e;
  for (int i = 0; i < 10000; ++i) GameObject::Create("S")->AddComponent<Spinner>();
  auto* host = GameObject::Create("Host")->AddComponent<Spinner>();
  for (int i = 0; i < 1000; ++i) host->StartCoroutine(Waiter());
  e.RunFrame(1 / 60.f);
  for (auto _ : state) e.RunFrame(1 / 60.f);
}
BENCHMARK(BM_FrameWithUpdatesAndRoutines)->Unit(benchmark::kMicrosecond);

void BM_CreateAndDestroy10k(benchmark::State& state) {
  Engine e;
  for (auto _ : state) {
    for (int i = 0; i < 10000; ++i) GameObject::Create("O")->AddComponent<Spinner>();
    e.scenes().NewScene("Empty");
  }
}
BENCHMARK(BM_CreateAndDestroy10k)->Unit(benchmark::kMillisecond);

void BM_LoadOneMegabyteScene(benchmark::State& state) {
  namespace fs = std::filesystem;
  std::string dir = (fs::temp_directory_path() / "qv-core-bench").string();
  fs::create_directories(dir + "/Scenes");
  {
    std::ofstream out(dir + "/Scenes/Big.json");
    out << "{\"objects\":[";
    size_t bytes = 0;
    for (int i = 0; bytes < (1u << 20); ++i) {
      std::string o = std::string(i ? "," : "") + "{\"name\":\"Object" + std::to_string(i) +
                      "\",\"position\":[1.5,2.5,0],\"scale\":[1,1,1],\"children\":[{\"name\":\"Child\",\"rotation\":45}]}";
      out << o;
      bytes += o.size();
    }
    out << "]}";
  }
  EngineConfig cfg;
  cfg.assetsDir = dir;
  Engine e(cfg);
  for (auto _ : state) e.scenes().LoadSceneImmediate("Big");
  fs::remove_all(dir);
}
BENCHMARK(BM_LoadOneMegabyteScene)->Unit(benchmark::kMillisecond);

}  // namespace
