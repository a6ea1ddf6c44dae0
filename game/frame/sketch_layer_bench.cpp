// One stamped move on a 512 x 512 layer: the stamp of a 101- or 149-pixel brush
// plus the upload of the whole working texture (SetPixels and Apply), as
// TouchMoved does once per move. The paint layer is tinted, so every stamp
// rewrites its pixels (the worst case); the scratch layer's repeated stamps
// compare and count. The brush is the demo's round brush.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/player/harness.h"
#include "game/frame/painting.h"
#include "game/frame/register.h"
#include "game/frame/scratch.h"
#include "module/register_module.h"

using namespace engine;
using namespace Tavoli::Quilvara::Scripts::Common;

namespace {

HarnessConfig Config() {
  HarnessConfig c;
  c.registerTypes = [](Engine& e) {
    Pavix::Module::RegisterModuleTypes(e);
    RegisterFrameTypes(e);
  };
  return c;
}

std::shared_ptr<Texture2D> Filled(int w, int h, Color c) {
  auto t = std::make_shared<Texture2D>(w, h);
  t->SetPixels(std::vector<Color>(static_cast<size_t>(w) * h, c));
  t->Apply();
  return t;
}

// Exposes one move's work: stamps, then the upload.
template <class L>
struct Bench : L {
  void StampAt(Vector2 p) { this->Draw(p); }
  void Upload() { this->WriteWorking(); }
};

template <class L>
Bench<L>* Make(int radius) {
  GameObject* go = GameObject::Create("Brush");
  GameObject* layer = GameObject::Create("Layer");
  layer->AddComponent<SpriteRenderer>();
  layer->transform()->SetParent(go->transform(), false);
  auto* l = go->AddComponent<Bench<L>>();
  l->sketchTexture = Filled(512, 512, {0.8f, 0.7f, 0.6f, 1});
  l->brushTexture = Resources::Load<Texture2D>("Demo/Brushes/BrushRound");
  l->brushRadius = radius;
  l->SketchInit();
  return l;
}

template <class L>
void Move(benchmark::State& state, bool stamp, bool upload) {
  Harness h(Config());
  h.engine().scenes().NewScene("Bench");
  Bench<L>* l = Make<L>(static_cast<int>(state.range(0)));
  if constexpr (std::is_same_v<L, Painting>) l->brushColor = {1, 0.4f, 0.6f, 1};
  float x = 200;
  for (auto _ : state) {
    if (stamp) l->StampAt({x, 256});
    if (upload) l->Upload();
    x = x == 200 ? 300 : 200;
    benchmark::ClobberMemory();
  }
}

void BM_ScratchMove(benchmark::State& s) { Move<Scratch>(s, true, true); }
void BM_PaintMove(benchmark::State& s) { Move<Painting>(s, true, true); }
void BM_PaintStampOnly(benchmark::State& s) { Move<Painting>(s, true, false); }
void BM_UploadOnly(benchmark::State& s) { Move<Scratch>(s, false, true); }

}  // namespace

BENCHMARK(BM_ScratchMove)->Arg(50)->Arg(74)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PaintMove)->Arg(50)->Arg(74)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PaintStampOnly)->Arg(50)->Arg(74)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UploadOnly)->Arg(50)->Unit(benchmark::kMicrosecond);

// The two halves of the upload, on the engine's texture alone.
static void BM_TextureSetPixels(benchmark::State& state) {
  Texture2D t(512, 512);
  std::vector<Color> pixels(512 * 512, Color(1, 0.5f, 0.25f, 0.5f));
  for (auto _ : state) {
    t.SetPixels(pixels);
    benchmark::ClobberMemory();
  }
}
static void BM_TextureApply(benchmark::State& state) {
  Texture2D t(512, 512);
  t.SetPixels(std::vector<Color>(512 * 512, Color(1, 0.5f, 0.25f, 0.5f)));
  for (auto _ : state) {
    t.Apply();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_TextureSetPixels)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TextureApply)->Unit(benchmark::kMicrosecond);
