// The effect components: self-destruction and scaling of an effect, the colour
// change, the sparkle, the tail's paths, the follow drop and the controller.
#include <gtest/gtest.h>

#include "engine/physics/box_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "module/particles/change_color.h"
#include "module/particles/follow_effect.h"
#include "module/particles/particle_controller.h"
#include "module/particles/particle_scaler.h"
#include "module/particles/particles_test_support.h"
#include "module/particles/start_effect.h"
#include "module/particles/tail_effect.h"

using namespace engine;

namespace Pavix::Module::Test {

namespace {

bool Near(Vector3 a, Vector3 b, float eps = 0.02f) {
  return std::abs(a.x - b.x) < eps && std::abs(a.y - b.y) < eps && std::abs(a.z - b.z) < eps;
}

class Particles_Kit : public ::testing::Test {
 protected:
  // An inactive effect root with a ParticleScaler; Activate() lets it start.
  GameObject* Effect(const std::string& name = "Effect") {
    GameObject* root = GameObject::Create(name);
    root->SetActive(false);
    scaler = root->AddComponent<ParticleScaler>();
    return root;
  }
  // Steps until the effect is gone; the seconds it lived after its start.
  float Lifetime(GameObject* root, float max = 10.0f) {
    Ref<GameObject> ref(root);
    root->SetActive(true);
    h.Step();  // the frame ParticleScaler starts in
    float start = Time::time();
    h.StepUntil([&] { return !ref.Get(); }, max);
    return ref.Get() ? -1.0f : Time::time() - start;
  }
  Harness h{ParticlesHarnessConfig()};
  ParticleScaler* scaler = nullptr;
};

}  // namespace

// End time of a one-shot system: (duration + lifetime multiplier x lifetime +
// delay) / simulation speed, and the effect lives as long as its longest one.
TEST_F(Particles_Kit, OneShotEffectEndsWithItsLongestSystem) {
  GameObject* root = Effect();
  AddSystem(root, "Short", 0.7f, 0.5f);  // 1.2 s
  AddSystem(root, "Long", 1.5f, 1.0f);   // 2.5 s
  EXPECT_NEAR(Lifetime(root), 2.5f, 1.5f / 60);
}

TEST_F(Particles_Kit, EndTimeUsesTheCurvesAndTheSimulationSpeed) {
  GameObject* root = Effect();
  ParticleSystem* ps = AddSystem(root, "Only", 1.0f, 0.0f);
  ps->main.startLifetime = MinMaxCurve(1.0f, tween::AnimationCurve{{0, 2}, {1, 2}});
  ps->main.startDelay = 0.0f;
  ps->main.simulationSpeed = 2.0f;
  EXPECT_FLOAT_EQ(ParticleScaler::EndTime(*ps), 1.5f);
  EXPECT_NEAR(Lifetime(root), 1.5f, 1.5f / 60);
}

TEST_F(Particles_Kit, ALoopingSystemKeepsTheEffectAndNoSystemEndsItAtOnce) {
  GameObject* kept = Effect("Kept");
  AddSystem(kept, "Short", 0.7f, 0.5f);
  AddSystem(kept, "Loop", 1.0f, 1.0f, true);
  EXPECT_LT(Lifetime(kept, 6.0f), 0.0f);
  GameObject* empty = Effect("Empty");
  Ref<GameObject> ref(empty);
  empty->SetActive(true);
  h.Step();
  EXPECT_FALSE(ref.Get());
}

// At start: hierarchy scaling and the sorting order on the renderer of each
// system; later orders through ParticleSortingOrderChange; scale by camera.
TEST_F(Particles_Kit, SortingOrderScalingModeAndCameraScale) {
  GameObject* root = Effect();
  ParticleSystem* a = AddSystem(root, "A", 1, 1, true);
  ParticleSystem* b = AddSystem(root, "B", 1, 1, true);
  ParticleSystem* hidden = AddSystem(root, "Hidden", 1, 1, true);
  hidden->gameObject()->SetActive(false);
  root->SetActive(true);
  h.Step();
  for (ParticleSystem* s : {a, b}) {
    EXPECT_EQ(s->main.scalingMode, ParticleSystemScalingMode::Hierarchy);
    EXPECT_EQ(s->GetComponent<ParticleSystemRenderer>()->sortingOrder(), 990);
  }
  EXPECT_EQ(hidden->GetComponent<ParticleSystemRenderer>()->sortingOrder(), 0);
  scaler->ParticleSortingOrderChange(4);
  EXPECT_EQ(b->GetComponent<ParticleSystemRenderer>()->sortingOrder(), 4);
  GameObject* cam = GameObject::Create("Main Camera");
  cam->SetTag("MainCamera");
  cam->AddComponent<Camera>()->SetOrthographicSize(5.4f);
  scaler->UpdateParticleScaleByCamera();
  EXPECT_FLOAT_EQ(scaler->scaleSize, 1.5f);
  for (ParticleSystem* s : {a, b, hidden}) EXPECT_TRUE(Near(s->transform()->localScale(), {1.5f, 1.5f, 1.5f}, 1e-5f));
}

// A renderer more than systems: only the first renderers are paired, logged once.
TEST_F(Particles_Kit, RenderersBeyondTheSystemsAreLeftAndLogged) {
  GameObject* root = Effect();
  AddSystem(root, "A", 1, 1, true);
  GameObject* extra = GameObject::Create("Extra");
  extra->transform()->SetParent(root->transform(), false);
  auto* sprite = extra->AddComponent<SpriteRenderer>();
  root->SetActive(true);
  h.Step();
  scaler->ParticleSortingOrderChange(7);
  EXPECT_EQ(sprite->sortingOrder(), 0);
  EXPECT_EQ(h.log().Count("has 2 renderers for 1 particle systems"), 1);
}

TEST_F(Particles_Kit, ChangeColorBlendsOverTheMidpointThenHolds) {
  struct Row { float midpoint; float at; Color want; };
  const Color red{1, 0, 0, 1}, blue{0, 0, 1, 1};
  const Row rows[] = {{0.5f, 0.5f, {0.5f, 0, 0.5f, 1}}, {0.5f, 1.5f, blue}, {0.0f, 0.1f, blue}};
  for (const Row& r : rows) {
    Harness local{ParticlesHarnessConfig()};
    GameObject* go = GameObject::Create("Color");
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->main.duration = 2.0f;
    auto* cc = go->AddComponent<ChangeColor>();
    cc->midpoint = r.midpoint;
    cc->StartColor = red;
    cc->ChangedColor = blue;
    local.Step();
    local.Advance(r.at);
    Color c = ps->main.startColor.colorMax;
    SCOPED_TRACE("midpoint " + std::to_string(r.midpoint) + " at " + std::to_string(r.at));
    EXPECT_NEAR(c.r, r.want.r, 0.03f);
    EXPECT_NEAR(c.b, r.want.b, 0.03f);
  }
}

// A fully opaque sparkle is gone once its alpha is at most 0.01: about 2.3 s at
// 60 frames a second with colorSpeed 2. Without tints it keeps its colour.
TEST_F(Particles_Kit, StartEffectFadesOutInAboutTwoPointThreeSeconds) {
  GameObject* go = GameObject::Create("Sparkle");
  auto* sr = go->AddComponent<SpriteRenderer>();
  sr->SetColor({0.2f, 0.6f, 1.0f, 1.0f});
  go->AddComponent<StartEffect>();
  Ref<GameObject> ref(go);
  h.Step();
  float start = Time::time();
  Vector3 scale = go->transform()->localScale();
  EXPECT_GE(scale.x, 0.3f);
  EXPECT_LE(scale.x, 0.8f);
  EXPECT_NEAR(sr->color().b, 1.0f, 1e-6f);
  h.StepUntil([&] { return !ref.Get(); }, 5.0f);
  EXPECT_NEAR(Time::time() - start, 2.27f, 0.05f);
}

class Particles_Tail : public Particles_Kit {
 protected:
  TailEffect* MakeTail(TailType type) {
    GameObject* root = GameObject::Create("tail");
    root->SetActive(false);
    auto child = [&](const char* n, Vector3 p) {
      GameObject* go = GameObject::Create(n);
      go->transform()->SetParent(root->transform(), false);
      go->transform()->SetPosition(p);
      return go;
    };
    GameObject* start = child("Start", {-2, 0, 0});
    GameObject* end = child("End", {2, 0, 0});
    particle = child("Particle", {5, 5, 0})->AddComponent<ParticleSystem>();
    auto* tail = root->AddComponent<TailEffect>();
    tail->objStart = Ref<GameObject>(start);
    tail->objEnd = Ref<GameObject>(end);
    tail->objParticle = Ref<ParticleSystem>(particle);
    tail->currentType = type;
    root->SetActive(true);
    h.Step();  // starts: Reset
    t0 = Time::time();
    return tail;
  }
  void RunTo(float s) {
    while (Time::time() - t0 < s - 1e-4f) h.Step();
  }
  Vector3 At() const { return particle->transform()->position(); }
  ParticleSystem* particle = nullptr;
  float t0 = 0;
};

// Curve with moveSpeed 0.5: 1 s at the start, then 2 s along the curve whose
// control point is 5 above the midpoint (half way: 2.5 above).
TEST_F(Particles_Tail, CurveWaitsASecondThenTravelsTwo) {
  MakeTail(TailType::Curve);
  struct Row { float t; Vector3 at; };
  const Row rows[] = {{0.0f, {-2, 0, 0}}, {0.95f, {-2, 0, 0}}, {2.0f, {0, 2.5f, 0}}, {3.05f, {2, 0, 0}}, {5.0f, {2, 0, 0}}};
  for (const Row& r : rows) {
    RunTo(r.t);
    EXPECT_TRUE(Near(At(), r.at, 0.06f)) << "t = " << r.t << ": " << At().x << ", " << At().y;
  }
}

TEST_F(Particles_Tail, LineTravelsInMoveSpeedSeconds) {
  MakeTail(TailType::Line);
  RunTo(1.25f);
  EXPECT_TRUE(Near(At(), {0, 0, 0}, 0.15f));
  RunTo(1.55f);
  EXPECT_GT(At().x, 1.8f);
  EXPECT_NEAR(At().y, 0.0f, 1e-4f);
}

// Play while moving: back to the start, and only one routine moves it (it
// waits its full delay again).
TEST_F(Particles_Tail, PlayWhileMovingRestartsWithOneRoutine) {
  TailEffect* tail = MakeTail(TailType::Curve);
  tail->isRepeat = true;
  RunTo(2.0f);
  tail->PlayEffect();
  EXPECT_TRUE(Near(At(), {-2, 0, 0}, 1e-4f));
  RunTo(2.9f);
  EXPECT_TRUE(Near(At(), {-2, 0, 0}, 1e-4f));
  RunTo(4.0f);
  EXPECT_TRUE(Near(At(), {0, 2.5f, 0}, 0.06f));
  tail->RepeatAction();  // from an animation event: the same, one routine
  RunTo(4.9f);
  EXPECT_TRUE(Near(At(), {-2, 0, 0}, 1e-4f));
}

// The follow body waits kinematic at (0, 3, 0); played, it falls, and its
// contact with the floor sends it back, still.
TEST_F(Particles_Kit, FollowDropsAndGoesBackOnContact) {
  GameObject* root = GameObject::Create("follow");
  GameObject* main = GameObject::Create("Main");
  main->transform()->SetParent(root->transform(), false);
  auto* body = main->AddComponent<Rigidbody2D>();
  main->AddComponent<CircleCollider2D>()->SetRadius(0.25f);
  GameObject* floor = GameObject::Create("Floor");
  floor->transform()->SetParent(root->transform(), false);
  floor->transform()->SetPosition({0, -3, 0});
  floor->AddComponent<BoxCollider2D>()->SetSize({12, 0.3f});
  auto* follow = floor->AddComponent<FollowEffect>();
  follow->objMain = Ref<GameObject>(main);
  h.Step();
  EXPECT_TRUE(body->isKinematic());
  EXPECT_TRUE(Near(main->transform()->position(), {0, 3, 0}));
  h.Advance(1.0f);
  EXPECT_TRUE(Near(main->transform()->position(), {0, 3, 0}));
  follow->PlayEffect();
  EXPECT_FALSE(body->isKinematic());
  ASSERT_TRUE(h.StepUntil([&] { return main->transform()->position().y < 0; }, 3.0f));
  ASSERT_TRUE(h.StepUntil([&] { return body->isKinematic(); }, 3.0f));
  EXPECT_TRUE(Near(main->transform()->position(), {0, 3, 0}));
  h.Advance(1.0f);
  EXPECT_TRUE(Near(main->transform()->position(), {0, 3, 0}));
}

// The controller template: all eleven children hidden at start, each Start...
// shows its own alone.
TEST_F(Particles_Kit, ControllerShowsOneChildAtATime) {
  GameObject* ctl = Instantiate(Resources::LoadTemplate("Particles/ParticleController"));
  ASSERT_NE(ctl, nullptr);
  auto* c = ctl->GetComponent<ParticleController>();
  ASSERT_EQ(c->objParticles.size(), 11u);
  h.Step();
  for (const auto& p : c->objParticles) EXPECT_FALSE(p->activeSelf());
  using Op = void (ParticleController::*)();
  const std::pair<Op, int> ops[] = {
      {&ParticleController::StartSplash, 0}, {&ParticleController::StartTwinkle, 1}, {&ParticleController::StartSpin, 2},
      {&ParticleController::StartBurst, 3},  {&ParticleController::StartTouch, 4},   {&ParticleController::StartSteam, 5},
      {&ParticleController::StartFlyUp, 6},  {&ParticleController::StartFlyDown, 7}, {&ParticleController::StartTrail, 8},
      {&ParticleController::StartFollow, 9}, {&ParticleController::StartPattern, 10}};
  const char* names[] = {"Splash", "Twinkle", "Spin", "Burst", "Touch", "Steam", "FlyUp", "FlyDown", "Trail", "Follow", "Pattern"};
  for (const auto& [op, index] : ops) {
    (c->*op)();
    for (int i = 0; i < 11; ++i) EXPECT_EQ(c->objParticles[i]->activeSelf(), i == index) << "after showing " << index;
    EXPECT_EQ(c->objParticles[index]->name(), names[index]);
  }
}

}  // namespace Pavix::Module::Test
