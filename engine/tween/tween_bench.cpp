// Frame cost of the tween manager under a heavy scene: 10,000 active tweens and
// 1,000 sequences (three children each) moving and scaling transforms, beside
// the same load on tweeny (a test-only peer, never linked into the game) and on
// a bare array of interpolations, which bounds what any manager can do.
#include <benchmark/benchmark.h>
#include <tweeny/tweeny.h>

#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/tween/install.h"
#include "engine/tween/transform_shortcuts.h"
#include "engine/tween/tween_manager.h"

namespace {

using namespace engine;
using namespace engine::tween;

constexpr int kTweens = 10000;
constexpr int kSequences = 1000;
constexpr int kChildren = 3;
constexpr float kDt = 1.0f / 60.0f;
// Values eased and written per frame, each loop counting its own. The manager steps
// every tween and, in each sequence (0.6 s long), the children running at the time:
// 0.8 s of children, so 4/3 a frame on average. tweeny steps every move and, per
// sequence, its scale and its move; the flat array steps all of its entries.
constexpr int kManagerUpdates = kTweens + kSequences * 4 / 3;
constexpr int kTweenyUpdates = kTweens + kSequences * 2;
constexpr int kFlatUpdates = kTweens + kSequences * kChildren;

struct Scene {
  Engine engine;
  std::vector<Transform*> movers, pulsers;
  Scene() {
    for (int i = 0; i < kTweens; ++i) movers.push_back(GameObject::Create("mover")->transform());
    for (int i = 0; i < kSequences; ++i) pulsers.push_back(GameObject::Create("pulser")->transform());
  }
};

void Report(benchmark::State& state, int updatesPerFrame) {
  state.SetItemsProcessed(state.iterations() * updatesPerFrame);
  state.counters["updates_per_ms"] =
      benchmark::Counter(static_cast<double>(updatesPerFrame) / 1000.0, benchmark::Counter::kIsIterationInvariantRate);
}

void BM_TweenManager(benchmark::State& state) {
  Scene scene;
  InstallTween(scene.engine);
  TweenManager& tweens = scene.engine.Get<TweenManager>();
  tweens.SetCapacity(kTweens + kSequences * kChildren, kSequences);
  for (int i = 0; i < kTweens; ++i)
    LocalMove(scene.movers[i], {1.0f + i % 7, 2.0f, 0.0f},
              {.duration = 1.0f + 0.001f * (i % 100), .ease = Ease::OutQuad, .loops = -1, .loopType = LoopType::Yoyo});
  for (int i = 0; i < kSequences; ++i) {
    Transform* t = scene.pulsers[i];
    SequenceHandle s = tweens.Sequence({.loops = -1});
    s.Append(Scale(t, 1.1f, {.duration = 0.2f}))
        .Append(Scale(t, 1.0f, {.duration = 0.2f}))
        .Join(LocalMoveY(t, 0.5f, {.duration = 0.4f, .ease = Ease::OutBack}));
  }
  for (auto _ : state) tweens.Update(kDt, kDt);
  if (tweens.ActiveCount() != kTweens + kSequences) state.SkipWithError("tweens ended early");
  Report(state, kManagerUpdates);
}
BENCHMARK(BM_TweenManager)->Unit(benchmark::kMicrosecond);

// tweeny has no manager, loops or sequences: each tween is stepped by hand and
// rewound at its end; a sequence is a two-point scale tween beside a move.
void BM_Tweeny(benchmark::State& state) {
  Scene scene;
  using Move = tweeny::tween<float, float, float>;
  std::vector<Move> moves;
  std::vector<tweeny::tween<float>> pulses, bobs;
  moves.reserve(kTweens);
  for (int i = 0; i < kTweens; ++i) {
    const float x = 1.0f + i % 7;
    moves.push_back(tweeny::from(0.0f, 0.0f, 0.0f).to(x, 2.0f, 0.0f).during(1000 + i % 100).via(tweeny::easing::quadraticOut));
  }
  for (int i = 0; i < kSequences; ++i) {
    pulses.push_back(tweeny::from(1.0f).to(1.1f).during(200).via(tweeny::easing::quadraticOut)
                         .to(1.0f).during(200).via(tweeny::easing::quadraticOut));
    bobs.push_back(tweeny::from(0.0f).to(0.5f).during(400).via(tweeny::easing::backOut));
  }
  const int stepMs = 17;
  for (auto _ : state) {
    for (int i = 0; i < kTweens; ++i) {
      Move& m = moves[i];
      if (m.progress() >= 1.0f) m.seek(0.0f);
      auto v = m.step(stepMs);
      scene.movers[i]->SetLocalPosition({std::get<0>(v), std::get<1>(v), std::get<2>(v)});
    }
    for (int i = 0; i < kSequences; ++i) {
      auto& p = pulses[i];
      auto& b = bobs[i];
      if (p.progress() >= 1.0f) p.seek(0.0f);
      if (b.progress() >= 1.0f) b.seek(0.0f);
      const float s = p.step(stepMs);
      Transform* t = scene.pulsers[i];
      t->SetLocalScale({s, s, s});
      Vector3 at = t->localPosition();
      at.y = b.step(stepMs);
      t->SetLocalPosition(at);
    }
  }
  Report(state, kTweenyUpdates);
}
BENCHMARK(BM_Tweeny)->Unit(benchmark::kMicrosecond);

// The floor: one array of interpolations written straight to the transforms.
void BM_FlatArray(benchmark::State& state) {
  Scene scene;
  struct Flat {
    Vector3 from, to;
    float t, duration;
  };
  std::vector<Flat> flat;
  for (int i = 0; i < kTweens + kSequences * kChildren; ++i)
    flat.push_back({{}, {1.0f + i % 7, 2.0f, 0.0f}, 0.0f, 1.0f + 0.001f * (i % 100)});
  for (auto _ : state) {
    for (size_t i = 0; i < flat.size(); ++i) {
      Flat& f = flat[i];
      f.t += kDt;
      if (f.t > f.duration) f.t -= f.duration;
      float u = f.t / f.duration;
      u = u * (2.0f - u);
      Transform* t = i < static_cast<size_t>(kTweens) ? scene.movers[i] : scene.pulsers[(i - kTweens) / kChildren];
      t->SetLocalPosition(f.from * (1.0f - u) + f.to * u);
    }
  }
  Report(state, kFlatUpdates);
}
BENCHMARK(BM_FlatArray)->Unit(benchmark::kMicrosecond);

}  // namespace
