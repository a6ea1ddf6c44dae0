// Frame cost of skeletons: 100 skeletons of 40 bones and 60 slots, each playing a
// looping animation that turns every bone, stepped (time, callbacks, pose) and
// drawn (draw list, then the rasterizer into a 1280 x 720 frame).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/core.h"
#include "engine/render/camera.h"
#include "engine/render/install.h"
#include "engine/render/render_service.h"
#include "engine/skeleton/install.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/skeleton/skeleton_system.h"

namespace {

using namespace engine;

constexpr int kSkeletons = 100;
constexpr int kBones = 40;
constexpr int kSlots = 60;
constexpr float kDt = 1.0f / 60.0f;

// A tree of bones (each hangs off the one half its index), slots cycling over
// the bones, and one looping animation that turns every bone.
std::shared_ptr<SkeletonDataAsset> MakeData() {
  auto d = std::make_shared<skeleton::SkeletonData>();
  d->name = "bench";
  d->imagesPath = "Skeleton/doll_images";
  for (int i = 0; i < kBones; ++i)
    d->bones.push_back({i, "bone" + std::to_string(i), i == 0 ? -1 : i / 2, i == 0 ? 0.0f : 0.3f, 0.1f, 10.0f, 1, 1, 0.3f});
  auto skin = std::make_unique<skeleton::Skin>("default");
  const char* pictures[] = {"body", "head", "arm_l", "arm_r"};
  for (int i = 0; i < kSlots; ++i) {
    std::string name = "slot" + std::to_string(i);
    d->slots.push_back({i, name, i % kBones, name, Color::White()});
    skin->Add(i, {name, pictures[i % 4], 0.1f, 0, 0, 1, 1, 0.3f, 0.3f, Color::White()});
  }
  d->skins.push_back(std::move(skin));
  auto anim = std::make_unique<skeleton::Animation>();
  anim->name = "spin";
  anim->duration = 2;
  for (int i = 0; i < kBones; ++i)
    anim->bones.push_back({skeleton::BoneTimeline::Kind::Rotate, i, {{0, 0, 0, {}}, {1, 20, 0, {}}, {2, 0, 0, {}}}});
  d->animations.push_back(std::move(anim));
  return std::make_shared<SkeletonDataAsset>(std::move(d));
}

struct Scene {
  std::unique_ptr<Engine> engine;
  Camera* camera = nullptr;
  Scene() {
    EngineConfig config;
    config.assetsDir = QV_SOURCE_DIR "/engine/skeleton/testdata";
    engine = std::make_unique<Engine>(config);
    engine->settings().Set("screen.width", 1280);
    engine->settings().Set("screen.height", 720);
    InstallRender(*engine);
    InstallSkeleton(*engine);
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform()->SetPosition({0, 0, -10});
    camera = cam->AddComponent<Camera>();
    auto data = MakeData();
    for (int i = 0; i < kSkeletons; ++i) {
      GameObject* go = GameObject::Create("skeleton");
      go->transform()->SetPosition({-6.0f + 1.2f * (i % 10), -3.0f + 0.7f * (i / 10), 0});
      auto* s = go->AddComponent<SkeletonAnimation>();
      s->SetSkeletonDataAsset(data);
      s->AnimationState()->SetAnimation(0, "spin", true);
      s->SetSortingOrder(i);
    }
    engine->RunFrame(kDt);  // loads the pictures once
  }
};

void BM_SkeletonStep(benchmark::State& state) {
  Scene scene;
  SkeletonSystem& system = scene.engine->Get<SkeletonSystem>();
  for (auto _ : state) system.Update(kDt);
  state.SetItemsProcessed(state.iterations() * kSkeletons);
}
BENCHMARK(BM_SkeletonStep)->Unit(benchmark::kMicrosecond);

void BM_SkeletonDrawList(benchmark::State& state) {
  Scene scene;
  DrawList list;
  for (auto _ : state) scene.engine->Get<RenderService>().BuildDrawList(*scene.camera, 1280, 720, list);
  state.counters["quads"] = static_cast<double>(list.commands.size());
}
BENCHMARK(BM_SkeletonDrawList)->Unit(benchmark::kMicrosecond);

// What one core spends on skeletons in a frame before the rasterizer: the step and the draw list.
void BM_SkeletonStepAndDrawList(benchmark::State& state) {
  Scene scene;
  SkeletonSystem& system = scene.engine->Get<SkeletonSystem>();
  RenderService& rs = scene.engine->Get<RenderService>();
  DrawList list;
  for (auto _ : state) {
    system.Update(kDt);
    rs.BuildDrawList(*scene.camera, 1280, 720, list);
  }
  if (list.commands.size() < static_cast<size_t>(kSkeletons * kSlots) / 2) state.SkipWithError("skeletons were culled");
  state.counters["quads"] = static_cast<double>(list.commands.size());
}
BENCHMARK(BM_SkeletonStepAndDrawList)->Unit(benchmark::kMicrosecond);

void BM_SkeletonFrame(benchmark::State& state) {
  Scene scene;
  for (auto _ : state) scene.engine->RunFrame(kDt);
}
BENCHMARK(BM_SkeletonFrame)->Unit(benchmark::kMillisecond);

}  // namespace
