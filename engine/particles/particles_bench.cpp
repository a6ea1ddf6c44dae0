// Frame cost of particles: 20 looping systems of 200 live particles each (cone
// shape, gravity, size and colour over lifetime), stepped and drawn; and the same
// with collisions against 50 solid colliders.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/core.h"
#include "engine/particles/install.h"
#include "engine/particles/particle_service.h"
#include "engine/particles/particle_system.h"
#include "engine/particles/particle_system_renderer.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/install.h"
#include "engine/render/camera.h"
#include "engine/render/install.h"
#include "engine/render/render_service.h"

namespace {

using namespace engine;

constexpr int kSystems = 20;
constexpr int kParticles = 200;
constexpr float kDt = 1.0f / 60.0f;

// Owns the engine and the world built in it; the raw pointers are good only while the Scene lives.
// Benchmarks build it before their timing loop, so setup and warm-up are not measured.
struct Scene {
  std::unique_ptr<Engine> engine;
  Camera* camera = nullptr;
  std::vector<ParticleSystem*> systems;
  explicit Scene(bool collide) {
    engine = std::make_unique<Engine>();
    engine->settings().Set("screen.width", 1280);
    engine->settings().Set("screen.height", 720);
    InstallRender(*engine);
    InstallPhysics(*engine);
    InstallParticles(*engine);
    GameObject* cam = GameObject::Create("Main Camera");
    cam->transform()->SetPosition({0, 0, -10});
    camera = cam->AddComponent<Camera>();
    // With collide false the condition fails at once and no walls are made. Otherwise 50 walls,
    // 0.2 wide and 0.25 apart, form a nearly closed row above the systems, from x -6 to 6.25.
    for (int i = 0; collide && i < 50; ++i) {
      GameObject* wall = GameObject::Create("wall");
      wall->transform()->SetPosition({-6.0f + 0.25f * i, 2.5f, 0});
      wall->AddComponent<BoxCollider2D>()->SetSize({0.2f, 0.5f});
    }
    for (int i = 0; i < kSystems; ++i) {
      GameObject* go = GameObject::Create("fx");
      go->SetActive(false);
      go->transform()->SetPosition({-6.0f + 0.6f * i, -2, 0});
      auto* ps = go->AddComponent<ParticleSystem>();
      ps->main.startLifetime = 2.0f;
      ps->main.startSpeed = 3.0f;
      ps->main.startSize = 0.1f;
      ps->main.gravityModifier = 0.2f;
      ps->main.maxParticles = kParticles;
      // Rate times lifetime sets the steady count: 100 per second for 2 s is 200, the same as
      // maxParticles. Change one and the others must follow.
      ps->emission.rateOverTime = kParticles / 2.0f;
      ps->sizeOverLifetime.enabled = true;
      ps->sizeOverLifetime.size = MinMaxCurve(0.5f, 1.0f);
      ps->colorOverLifetime.enabled = true;
      ps->colorOverLifetime.color = MinMaxGradient({1, 1, 1, 1}, {1, 0.5f, 0, 0.5f});
      ps->collision.enabled = collide;
      go->AddComponent<ParticleSystemRenderer>();
      go->SetActive(true);
      systems.push_back(ps);
    }
    // 150 frames are 2.5 s, longer than the 2 s lifetime, so births and deaths are already in
    // balance when timing begins.
    for (int i = 0; i < 150; ++i) engine->RunFrame(kDt);  // fill up to 200 each
  }
};

void BM_ParticlesStep(benchmark::State& state) {
  Scene scene(state.range(0) != 0);
  // Calling the service directly times the particle step alone, without the rest of the frame.
  ParticleService& service = scene.engine->Get<ParticleService>();
  for (auto _ : state) service.Update(kDt);
  int live = 0;
  for (auto* ps : scene.systems) live += ps->particleCount();
  state.counters["particles"] = live;
}
BENCHMARK(BM_ParticlesStep)->Arg(0)->Arg(1)->ArgName("collide")->Unit(benchmark::kMicrosecond);

void BM_ParticlesDrawList(benchmark::State& state) {
  Scene scene(false);
  DrawList list;
  // No frame runs inside the loop, so each pass builds its list from the same particles.
  for (auto _ : state) scene.engine->Get<RenderService>().BuildDrawList(*scene.camera, 1280, 720, list);
  state.counters["quads"] = static_cast<double>(list.commands.size());
}
BENCHMARK(BM_ParticlesDrawList)->Unit(benchmark::kMicrosecond);

// Times the whole engine frame, so the other phases are part of the result.
void BM_ParticlesFrame(benchmark::State& state) {
  Scene scene(false);
  for (auto _ : state) scene.engine->RunFrame(kDt);
}
BENCHMARK(BM_ParticlesFrame)->Unit(benchmark::kMillisecond);

}  // namespace
