// Frame cost of the princess: three rigs from "Prefabs/Character" with the wing
// and the hair accessory shown (six skeletons each, 18 in all) and their face
// sprites and hair, playing the salon idle cycles; stepped (time, callbacks,
// pose) and drawn (draw list, then the rasterizer into a 1280 x 720 frame).
// The goal for a realistic frame is 5 ms on one core.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/player/harness.h"
#include "engine/render/camera.h"
#include "engine/render/render_service.h"
#include "engine/skeleton/skeleton_system.h"
#include "game/frame/character/character.h"
#include "game/frame/register.h"
#include "module/register_module.h"

using namespace engine;
using Tavoli::Quilvara::Scripts::Common::GameData;
using Tavoli::Quilvara::Scripts::Common::Character::Character;

namespace {

constexpr float kDt = 1.0f / 60.0f;

HarnessConfig Config() {
  HarnessConfig c;
  c.registerTypes = [](Engine& e) {
    Pavix::Module::RegisterModuleTypes(e);
    Tavoli::Quilvara::Scripts::Common::RegisterFrameTypes(e);
  };
  return c;
}

struct Stage {
  Harness h{Config()};
  Camera* camera = nullptr;
  int skeletons = 0;
  explicit Stage(int princesses) {
    h.engine().scenes().NewScene("Bench");
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform()->SetPosition({0, 0, -10});
    camera = cam->AddComponent<Camera>();
    camera->SetOrthographicSize(3.6f);
    for (int i = 0; i < princesses; ++i) {
      GameObject* go = Instantiate(Resources::LoadTemplate("Prefabs/Character"));
      go->transform()->SetPosition({-4.0f + 4.0f * i, -0.4f, 0});
      Character* c = go->GetComponent<Character>();
      c->Init(static_cast<GameData::ERaceType>(i), GameData::EBasicCostumeType::Dress, true);
      c->SetWing(i);
      c->SetHairAcc(i + 1);
      if (i == 0) c->Hair_IdleAni();
      if (i == 1) c->Makeup_IdleAni();
      if (i == 2) c->Dress_IdleAni();
      skeletons += static_cast<int>(go->GetComponentsInChildren<SkeletonAnimation>().size());
    }
    h.Step(2);  // starts, and the pictures loaded once
  }
};

void Check(benchmark::State& state, const Stage& s, int expected) {
  if (s.skeletons != expected) state.SkipWithError("not every skeleton is shown");
  state.counters["skeletons"] = s.skeletons;
}

// Skeletons only: time, callbacks and pose.
void BM_PrincessStep(benchmark::State& state) {
  Stage s(3);
  Check(state, s, 18);
  SkeletonSystem& system = s.h.engine().Get<SkeletonSystem>();
  if (system.size() != 18) state.SkipWithError("not every skeleton steps");
  for (auto _ : state) system.Update(kDt);
}
BENCHMARK(BM_PrincessStep)->Unit(benchmark::kMicrosecond);

// Step and the draw list, before the rasterizer.
void BM_PrincessStepAndDrawList(benchmark::State& state) {
  Stage s(3);
  Check(state, s, 18);
  SkeletonSystem& system = s.h.engine().Get<SkeletonSystem>();
  RenderService& rs = s.h.engine().Get<RenderService>();
  DrawList list;
  for (auto _ : state) {
    system.Update(kDt);
    rs.BuildDrawList(*s.camera, 1280, 720, list);
  }
  state.counters["draws"] = static_cast<double>(list.commands.size());
}
BENCHMARK(BM_PrincessStepAndDrawList)->Unit(benchmark::kMicrosecond);

// A whole frame with the three princesses, rasterized at 1280 x 720.
void BM_PrincessFrame(benchmark::State& state) {
  Stage s(3);
  Check(state, s, 18);
  for (auto _ : state) s.h.engine().RunFrame(kDt);
}
BENCHMARK(BM_PrincessFrame)->Unit(benchmark::kMillisecond);

// The same frame with no princess: what the clear and the other phases cost.
void BM_EmptyFrame(benchmark::State& state) {
  Stage s(0);
  for (auto _ : state) s.h.engine().RunFrame(kDt);
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMillisecond);

}  // namespace
