// Frame cost of the screen effects on a 1280 x 720 screen over a simple scene
// (a camera and one sprite), each a whole engine frame, rasterizing included:
//   SceneOnly        no screen-effect manager at all (the floor)
//   IdleOverlays     the manager with its transparent fade and the blocker
//   FocusUp          the focus view drawn with its mask over the whole screen
// Run: build-*/module/module_effects_bench [--benchmark_filter=...]
#include <benchmark/benchmark.h>

#include "engine/player/harness.h"
#include "engine/render/sprite_renderer.h"
#include "module/effects/screen_effect_manager.h"
#include "module/register_module.h"

namespace Pavix::Module::ScreenEffect {
namespace {

enum class Setup { SceneOnly, IdleOverlays, FocusUp };

void Frame(benchmark::State& state, Setup setup) {
  engine::HarnessConfig config;
  config.assetsDir = QV_SOURCE_DIR "/module/effects/testdata/assets";
  config.registerTypes = RegisterModuleTypes;
  engine::Harness h(config);
  h.LoadScene("Effects_Empty");
  engine::GameObject* picture = engine::GameObject::Create("Picture");
  picture->AddComponent<engine::SpriteRenderer>()->SetSprite(engine::Resources::Load<engine::Sprite>("Demo/Marker"));
  picture->transform()->SetLocalScale({4, 4, 1});
  if (setup != Setup::SceneOnly) {
    ScreenEffectManager* m = ScreenEffectManager::Instance();
    m->Fade();
    if (setup == Setup::FocusUp) {
      m->Focus()->SetAlpah(1.0f);
      m->Focus()->SetPosition({640, 360});
      m->Focus()->SetSize(0.8f);
    }
  }
  h.Step(3);
  for (auto _ : state) h.Step();
}

void BM_SceneOnly(benchmark::State& s) { Frame(s, Setup::SceneOnly); }
void BM_IdleOverlays(benchmark::State& s) { Frame(s, Setup::IdleOverlays); }
void BM_FocusUp(benchmark::State& s) { Frame(s, Setup::FocusUp); }
BENCHMARK(BM_SceneOnly)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_IdleOverlays)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FocusUp)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace Pavix::Module::ScreenEffect
