// Costs of the core's hot paths: a frame of updating components and waiting
// routines, creating and destroying objects, and building a large scene file.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/core.h"
#include "engine/core/scene_builder.h"
#include "engine/core/world.h"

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

// A scene file of about one megabyte: objects with a child each.
std::string MegabyteSceneText() {
  std::string text = "{\"objects\":[";
  for (int i = 0; text.size() < (1u << 20); ++i)
    text += std::string(i ? "," : "") + "{\"name\":\"Object" + std::to_string(i) +
            "\",\"position\":[1.5,2.5,0],\"scale\":[1,1,1],\"children\":[{\"name\":\"Child\",\"rotation\":45}]}";
  return text + "]}";
}

// The whole load: reading, parsing and building.
void BM_LoadOneMegabyteScene(benchmark::State& state) {
  namespace fs = std::filesystem;
  std::string dir = (fs::temp_directory_path() / "qv-core-bench").string();
  fs::create_directories(dir + "/Scenes");
  std::ofstream(dir + "/Scenes/Big.json") << MegabyteSceneText();
  EngineConfig cfg;
  cfg.assetsDir = dir;
  Engine e(cfg);
  for (auto _ : state) e.scenes().LoadSceneImmediate("Big");
  fs::remove_all(dir);
}
BENCHMARK(BM_LoadOneMegabyteScene)->Unit(benchmark::kMillisecond);

// Its two halves apart: the text to a document ...
void BM_ParseOneMegabyteScene(benchmark::State& state) {
  const std::string text = MegabyteSceneText();
  for (auto _ : state) {
    Json doc = Json::parse(text, nullptr, false);
    if (doc.is_discarded()) { state.SkipWithError("not valid JSON"); return; }
    benchmark::DoNotOptimize(doc);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_ParseOneMegabyteScene)->Unit(benchmark::kMillisecond);

// ... and the document to objects (the previous build destroyed first, as a load does).
void BM_BuildOneMegabyteScene(benchmark::State& state) {
  const Json doc = Json::parse(MegabyteSceneText());
  Engine e;
  int id = 100;
  for (auto _ : state) {
    e.world().DestroySceneObjects();
    e.world().BeginBuild();
    auto roots = SceneBuilder(e).BuildScene(doc, ++id, "scene Big");
    e.world().EndBuild(roots);
    benchmark::DoNotOptimize(roots.data());
  }
}
BENCHMARK(BM_BuildOneMegabyteScene)->Unit(benchmark::kMillisecond);

}  // namespace
