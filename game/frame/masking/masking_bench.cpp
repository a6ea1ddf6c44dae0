// The mask pass over 200 tagged sprites: a full pass (the shared block reused for
// every sprite), the same feed with a block made per sprite for comparison, and an
// unmoved mask's pass (no scan). Heap allocations per pass are counted.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/render/sprite_renderer.h"
#include "game/frame/frame_test_support.h"
#include "game/frame/masking/masking.h"

namespace {

std::atomic<long> gAllocations{0};

}  // namespace

// The counting allocator below pairs malloc with free; GCC's check cannot see that
// the replaced global operators are the pair.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t n) {
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using namespace engine;
using Alpha_Mask::Scripts::Masking;

constexpr int kSprites = 200;

struct Scene {
  Scene() : h(Tavoli::Quilvara::Scripts::Common::Test::FrameHarnessConfig()) {
    Transform* parent = GameObject::Create("Masked")->transform();
    auto material = std::make_shared<Material>();
    material->SetOverrideTag("ToMasked", "true");
    auto sprite = Tavoli::Quilvara::Scripts::Common::Test::MakeSprite("s", 16, 16);
    for (int i = 0; i < kSprites; ++i) {
      GameObject* go = GameObject::Create("Sprite");
      go->transform()->SetParent(parent, false);
      auto* r = go->AddComponent<SpriteRenderer>();
      r->SetSprite(sprite);
      r->SetSharedMaterial(material);
      MaterialPropertyBlock own;
      own.SetColor("_FillColor", Color::White());
      r->SetPropertyBlock(own);
    }
    GameObject* go = GameObject::Create("Mask");
    go->transform()->SetParent(parent, false);
    mask = go->AddComponent<Masking>();
    mask->mainTex = std::make_shared<Texture2D>(8, 8);
    h.Step();  // the first full pass sizes every sprite's block
  }
  Harness h;
  Masking* mask = nullptr;
};

void Report(benchmark::State& state, long allocations) {
  const double passes = static_cast<double>(state.iterations());
  state.counters["allocs_per_pass"] = static_cast<double>(allocations) / passes;
  state.counters["allocs_per_sprite"] = static_cast<double>(allocations) / passes / kSprites;
}

void BM_MaskFullPass(benchmark::State& state) {
  Scene scene;
  long allocations = 0;
  for (auto _ : state) {
    scene.mask->ScheduleFullMaskRefresh();
    const long before = gAllocations.load(std::memory_order_relaxed);
    scene.mask->LateUpdate();
    allocations += gAllocations.load(std::memory_order_relaxed) - before;
  }
  Report(state, allocations);
}
BENCHMARK(BM_MaskFullPass);

// The same values written with a fresh block for every sprite.
void BM_MaskFullPassBlockPerSprite(benchmark::State& state) {
  Scene scene;
  GameObject* parent = scene.mask->transform()->parent()->gameObject();
  const Matrix4x4 worldToMask = scene.mask->PreWorldToMask;
  long allocations = 0;
  for (auto _ : state) {
    const long before = gAllocations.load(std::memory_order_relaxed);
    for (Renderer* r : parent->GetComponentsInChildren<Renderer>(true)) {
      auto* sprite = dynamic_cast<SpriteRenderer*>(r);
      if (!sprite || sprite->sharedMaterial()->GetTag("ToMasked", false, "false") != "true") continue;
      auto block = std::make_unique<MaterialPropertyBlock>();
      sprite->GetPropertyBlock(*block);
      block->SetTexture("_AlphaTex", scene.mask->mainTex);
      block->SetFloat("_Enabled", 1.0f);
      block->SetFloat("_IsThisText", 0.0f);
      block->SetVector("_AlphaTex_ST", {1, 1, 0, 0});
      block->SetMatrix("_WorldToMask", worldToMask);
      sprite->SetPropertyBlock(*block);
    }
    allocations += gAllocations.load(std::memory_order_relaxed) - before;
  }
  Report(state, allocations);
}
BENCHMARK(BM_MaskFullPassBlockPerSprite);

void BM_MaskUnmovedPass(benchmark::State& state) {
  Scene scene;
  long allocations = 0;
  for (auto _ : state) {
    const long before = gAllocations.load(std::memory_order_relaxed);
    scene.mask->LateUpdate();
    allocations += gAllocations.load(std::memory_order_relaxed) - before;
  }
  Report(state, allocations);
}
BENCHMARK(BM_MaskUnmovedPass);

}  // namespace
