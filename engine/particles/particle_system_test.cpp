/*
 * Drives particle systems through whole engine frames and checks what shows from outside: counts,
 * play state, positions and collision messages. Make builds a system on an inactive object with a
 * fixed seed and no emission rate, lets the test change it, then activates it. Run advances the
 * engine in steps of 0.125 s by default, which floats hold exactly, so frame times add up without
 * rounding. The last tests run no frames and feed JSON to the field reader instead.
 */
#include "engine/particles/particle_system.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/core/core.h"
#include "engine/particles/install.h"
#include "engine/particles/particle_fields.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/install.h"

namespace engine {
namespace {

// Counts collision messages and keeps the name of the last object passed in. It fits both ends of
// a hit: on the struck object the name is the system's, on the system's object it is the struck
// one's.
class HitCounter : public Component {
 public:
  void OnParticleCollision(GameObject* other) override {
    ++hits;
    last = other->name();
  }
  int hits = 0;
  std::string last;
};

class Particles_System : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallPhysics(engine_);
    InstallParticles(engine_);
  }
  // A system set up by `setup` before it wakes (so playOnAwake sees the settings).
  ParticleSystem* Make(const std::function<void(ParticleSystem&)>& setup, const std::string& name = "fx") {
    GameObject* go = GameObject::Create(name);
    go->SetActive(false);
    auto* ps = go->AddComponent<ParticleSystem>();
    // These defaults come before setup, so a test can override them. With no rate, particles come
    // only from what the test asks for, and a 10 s lifetime outlasts the runs, so the live count
    // equals the number emitted.
    ps->useAutoRandomSeed = false;
    ps->randomSeed = 7;
    ps->emission.rateOverTime = 0.0f;
    ps->main.startLifetime = 10.0f;
    setup(*ps);
    go->SetActive(true);
    return ps;
  }
  void Run(float seconds, float dt = 0.125f) {
    // The 1e-4 margin keeps rounding in t from adding a frame: 0.5 s runs at t = 0, 0.125, 0.25
    // and 0.375, four frames. A time that is no multiple of dt is rounded up to a whole frame.
    for (float t = 0; t < seconds - 1e-4f; t += dt) engine_.RunFrame(dt);
  }
  Engine engine_;
};

TEST_F(Particles_System, RateOverTimeEmitsPerSecondUntilTheDuration) {
  ParticleSystem* ps = Make([](ParticleSystem& p) {
    p.main.duration = 2.0f;
    p.main.loop = false;
    p.emission.rateOverTime = 10.0f;
  });
  // Each 0.125 s frame owes 1.25 particles, so reaching exactly 5 after four frames needs the
  // fraction carried from frame to frame. The count holds at 20 because emission ends at 2 s.
  const struct { float until; int count; bool emitting; } steps[] = {{0.5f, 5, true}, {1.0f, 10, true}, {2.0f, 20, false}, {3.0f, 20, false}};
  float at = 0;
  for (const auto& s : steps) {
    Run(s.until - at);
    at = s.until;
    EXPECT_EQ(ps->particleCount(), s.count) << "at " << s.until;
    EXPECT_EQ(ps->isEmitting(), s.emitting) << "at " << s.until;
  }
  EXPECT_TRUE(ps->isPlaying());  // its particles still live
}

TEST_F(Particles_System, BurstsFireAtTheirTimesInEveryLoop) {
  ParticleSystem* ps = Make([](ParticleSystem& p) {
    p.main.duration = 1.0f;
    p.emission.bursts = {{0.0f, 5.0f, 1, 0.01f, 1.0f}, {0.5f, 3.0f, 2, 0.25f, 1.0f}};
  });
  // A burst that falls on the end of a frame belongs to the next one: at 0.5 s the count is still
  // 5, at 0.625 s it is 8. The second burst has two cycles 0.25 s apart, so 0.75 s adds 3 more,
  // and the new loop at 1.0 s adds 5 again.
  const struct { float until; int count; } steps[] = {{0.125f, 5}, {0.5f, 5}, {0.625f, 8}, {0.875f, 11}, {1.125f, 16}, {1.875f, 22}};
  float at = 0;
  for (const auto& s : steps) {
    Run(s.until - at);
    at = s.until;
    EXPECT_EQ(ps->particleCount(), s.count) << "at " << s.until;
  }
}

TEST_F(Particles_System, ParticlesDieAtTheEndOfTheirLifetime) {
  ParticleSystem* ps = Make([](ParticleSystem& p) {
    p.main.startLifetime = MinMaxCurve(0.25f, 0.75f);
    p.emission.bursts = {{0.0f, 40.0f, 1, 0.01f, 1.0f}};
  });
  Run(0.125f);
  EXPECT_EQ(ps->particleCount(), 40);
  // Half a second in, lifetimes drawn between 0.25 and 0.75 s have split the burst: some particles
  // are gone, others remain.
  Run(0.375f);
  int middle = ps->particleCount();
  EXPECT_GT(middle, 0);
  EXPECT_LT(middle, 40);
  for (const Particle& p : ps->particles()) EXPECT_LT(p.age, p.startLifetime);
  Run(0.5f);
  EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(Particles_System, TheSameSeedReplaysTheSameParticles) {
  auto setup = [](ParticleSystem& p) {
    p.shape.shapeType = ParticleSystemShapeType::Circle;
    p.main.startSpeed = MinMaxCurve(1.0f, 3.0f);
    p.emission.rateOverTime = 40.0f;
  };
  ParticleSystem* a = Make(setup, "a");
  ParticleSystem* b = Make(setup, "b");
  Run(0.5f);
  ASSERT_EQ(a->particleCount(), 20);
  ASSERT_EQ(a->particleCount(), b->particleCount());
  // Exact equality is meant: both generators start from seed 7 and make the same draws, and
  // neither system takes numbers from the other.
  for (int i = 0; i < a->particleCount(); ++i) EXPECT_EQ(a->particles()[i].position, b->particles()[i].position);
  // The seed is read at Play, so the new value needs a restart. Clearing as well makes index 0 a
  // particle of the new run; 40 per second over 0.125 s gives five to look at.
  b->randomSeed = 8;
  b->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
  a->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
  a->Play();
  b->Play();
  Run(0.125f);
  EXPECT_NE(a->particles()[0].position, b->particles()[0].position);
}

TEST_F(Particles_System, StopKeepsOrClearsTheLiveParticles) {
  ParticleSystem* keep = Make([](ParticleSystem& p) { p.emission.rateOverTime = 16.0f; }, "keep");
  ParticleSystem* clear = Make([](ParticleSystem& p) { p.emission.rateOverTime = 16.0f; }, "clear");
  Run(0.5f);
  ASSERT_EQ(keep->particleCount(), 8);
  keep->Stop();
  clear->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
  // Being stopped takes both a Stop and no live particles, so this system is neither playing nor
  // stopped until Clear empties it.
  EXPECT_FALSE(keep->isPlaying());
  EXPECT_FALSE(keep->isEmitting());
  EXPECT_FALSE(keep->isStopped());  // particles still out
  EXPECT_TRUE(clear->isStopped());
  Run(0.5f);
  EXPECT_EQ(keep->particleCount(), 8);
  EXPECT_EQ(clear->particleCount(), 0);
  keep->Clear();
  EXPECT_TRUE(keep->isStopped());
  keep->Emit(3);  // works while stopped
  EXPECT_EQ(keep->particleCount(), 3);
}

TEST_F(Particles_System, FinishedSystemDestroysItsObjectWithTheDestroyAction) {
  ParticleSystem* ps = Make([](ParticleSystem& p) {
    p.main.duration = 0.5f;
    p.main.loop = false;
    p.main.startLifetime = 0.75f;
    p.main.stopAction = ParticleSystemStopAction::Destroy;
    p.emission.bursts = {{0.0f, 3.0f, 1, 0.01f, 1.0f}};
  });
  // The Ref turns false once its object is destroyed, which a raw pointer could not show. ps dies
  // with the object and must not be used after the last Run.
  Ref<GameObject> go(ps->gameObject());
  // 0.625 s is past the 0.5 s duration but short of the 0.75 s lifetime; by 0.875 s the burst has
  // died and the system is finished.
  Run(0.625f);
  EXPECT_TRUE(go);  // emission is over, but particles live
  Run(0.25f);
  EXPECT_FALSE(go);
}

TEST_F(Particles_System, StartDelayAndPrewarm) {
  ParticleSystem* late = Make([](ParticleSystem& p) {
    p.main.startDelay = 0.5f;
    p.emission.rateOverTime = 8.0f;
  }, "late");
  ParticleSystem* warm = Make([](ParticleSystem& p) {
    p.main.duration = 1.0f;
    p.main.prewarm = true;
    p.emission.rateOverTime = 10.0f;
  }, "warm");
  // No frame has run yet, so Play itself made these: 10 per second over a 1 s duration is about
  // 10, and the bound leaves room for one fewer.
  EXPECT_GE(warm->particleCount(), 9);  // one duration already run at Play
  Run(0.5f);
  EXPECT_EQ(late->particleCount(), 0);
  // The clock starts when the delay ends, so after 1 s in all there has been 0.5 s of emission at
  // 8 per second, four particles.
  Run(0.5f);
  EXPECT_EQ(late->particleCount(), 4);
}

TEST_F(Particles_System, CollisionMessagesReachTheHitObjectOncePerFrame) {
  GameObject* bubble = GameObject::Create("Bubble");
  bubble->transform()->SetPosition({0, 2, 0});
  // The box spans y 1.5 to 2.5 and x -2 to 2, wider than the emitting edge (x -0.5 to 0.5), so
  // particles cannot miss it sideways. The ghost, at y 0.75 to 1.25, lies in their way first.
  bubble->AddComponent<BoxCollider2D>()->SetSize({4, 1});
  auto* counter = bubble->AddComponent<HitCounter>();
  GameObject* ghost = GameObject::Create("Ghost");  // a trigger: particles pass through
  ghost->transform()->SetPosition({0, 1, 0});
  auto* ghostBox = ghost->AddComponent<BoxCollider2D>();
  ghostBox->SetSize({4, 0.5f});
  ghostBox->SetIsTrigger(true);
  auto* ghostCounter = ghost->AddComponent<HitCounter>();
  ParticleSystem* ps = Make([](ParticleSystem& p) {
    p.shape.shapeType = ParticleSystemShapeType::Edge;
    p.shape.radius = 0.5f;
    p.main.startSpeed = 8.0f;
    p.main.startSize = 0.1f;
    p.main.startLifetime = 0.5f;
    p.emission.rateOverTime = 40.0f;
    p.collision.enabled = true;
    p.collision.lifetimeLoss = 1.0f;  // a particle dies where it hits
  }, "Shower");
  auto* self = ps->gameObject()->AddComponent<HitCounter>();
  int frames = 0, framesWithHits = 0;
  for (; frames < 40; ++frames) {
    int before = counter->hits;
    engine_.RunFrame(1.0f / 40.0f);
    framesWithHits += counter->hits > before;
    EXPECT_LE(counter->hits - before, 1);
  }
  // At 8 units per second the box is 1.5 / 8 = 0.19 s away, about 8 frames of 1/40 s. One particle
  // leaves per frame, so some 30 of the 40 frames can have a hit; 20 leaves slack.
  EXPECT_GT(framesWithHits, 20);
  EXPECT_EQ(counter->hits, framesWithHits);
  EXPECT_EQ(counter->last, "Shower");
  EXPECT_EQ(self->hits, counter->hits);
  EXPECT_EQ(self->last, "Bubble");
  EXPECT_EQ(ghostCounter->hits, 0);
  // The limit is the lower face at 1.5 plus half the 0.1 particle size and a small tolerance.
  // Particle positions compare directly with world ones because the system's object is never moved
  // from the origin.
  for (const Particle& p : ps->particles()) EXPECT_LT(p.position.y, 1.5f + 0.05f + 1e-3f);
}

TEST_F(Particles_System, HierarchyScalingScalesPositionsAndSizes) {
  GameObject* parent = GameObject::Create("parent");
  parent->transform()->SetLocalScale({2, 2, 1});
  ParticleSystem* ps = Make([](ParticleSystem& p) {
    p.main.scalingMode = ParticleSystemScalingMode::Hierarchy;
    p.shape.shapeType = ParticleSystemShapeType::Edge;
    p.main.startSpeed = 1.0f;
  });
  // Passing false keeps the local values, so the parent's scale of 2 acts on the system instead of
  // being cancelled out.
  ps->transform()->SetParent(parent->transform(), false);
  EXPECT_EQ(ps->SizeScale(), (Vector2{2, 2}));
  ps->main.scalingMode = ParticleSystemScalingMode::Local;
  EXPECT_EQ(ps->SizeScale(), (Vector2{1, 1}));
  // Emitted under Local and read under Hierarchy: the doubling comes from the matrix built at the
  // time of reading, not from the stored position.
  ps->Emit(1);
  ps->main.scalingMode = ParticleSystemScalingMode::Hierarchy;
  Run(0.5f);
  Vector3 world = ps->SimulationToWorld().MultiplyPoint3x4(ps->particles()[0].position);
  EXPECT_NEAR(world.y, 1.0f, 1e-4f);  // 0.5 s up at 1 unit/s, doubled by the parent
}

// Scene data for a system: the forms particle_fields.h reads.
class NoPaths : public FieldLoader {
 public:
  GameObject* ResolvePath(const std::string&) override { return nullptr; }
};

TEST_F(Particles_System, SceneDataFillsTheModules) {
  GameObject* go = GameObject::Create("fromData");
  go->SetActive(false);
  auto* ps = go->AddComponent<ParticleSystem>();
  NoPaths ctx;
  const TypeInfo* info = engine_.types().Find("ParticleSystem");
  ASSERT_NE(info, nullptr);
  engine_.types().ReadFields(*ps, *info, Json::parse(R"({
    "main": {"duration": 1.5, "loop": false, "startLifetime": [1, 2], "startColor": "#ff000080",
             "simulationSpace": "World", "stopAction": "Destroy"},
    "emission": {"rateOverTime": {"mode": "Curve", "curveMultiplier": 4, "curve": [[0, 0], [1, 1]]},
                 "bursts": [{"time": 0.2, "count": 7, "cycleCount": 3}]},
    "shape": {"shapeType": "Circle", "radius": 2},
    "colorOverLifetime": {"enabled": true, "color": {"mode": "Gradient",
        "gradient": {"colorKeys": [{"color": [1, 1, 1, 1], "time": 0}], "alphaKeys": [{"alpha": 1, "time": 0}, {"alpha": 0, "time": 1}]}}}
  })"), ctx);
  EXPECT_EQ(ps->main.duration, 1.5f);
  EXPECT_FALSE(ps->main.loop);
  EXPECT_EQ(ps->main.startLifetime.mode, ParticleSystemCurveMode::TwoConstants);
  EXPECT_EQ(ps->main.startLifetime.constantMax, 2.0f);
  EXPECT_NEAR(ps->main.startColor.color().a, 128 / 255.0f, 1e-6f);
  EXPECT_EQ(ps->main.simulationSpace, ParticleSystemSimulationSpace::World);
  EXPECT_EQ(ps->main.stopAction, ParticleSystemStopAction::Destroy);
  // The curve runs straight from 0 to 1, so it is 0.5 halfway, and the multiplier of 4 makes that
  // 2.
  EXPECT_NEAR(ps->emission.rateOverTime.Evaluate(0.5f), 2.0f, 1e-4f);
  ASSERT_EQ(ps->emission.bursts.size(), 1u);
  EXPECT_EQ(ps->emission.bursts[0].cycleCount, 3);
  EXPECT_EQ(ps->shape.shapeType, ParticleSystemShapeType::Circle);
  EXPECT_NEAR(ps->colorOverLifetime.color.Evaluate(0.25f).a, 0.75f, 1e-5f);
}

TEST_F(Particles_System, MembersOfTheWrongKindAreSkippedNotThrown) {
  GameObject* go = GameObject::Create("badData");
  go->SetActive(false);
  auto* ps = go->AddComponent<ParticleSystem>();
  NoPaths ctx;
  const TypeInfo* info = engine_.types().Find("ParticleSystem");
  ASSERT_NE(info, nullptr);
  // Taken from the object rather than written as a number, so the check holds whatever the default
  // duration is.
  const float duration = ps->main.duration;
  engine_.types().ReadFields(*ps, *info, Json::parse(R"({
    "main": {"duration": "long", "startLifetime": {"mode": "Curve", "curve": {"keys": [{"time": "x", "value": 2}, 7]}}},
    "emission": {"bursts": [{"time": [1], "count": {}}]}
  })"), ctx);
  EXPECT_EQ(ps->main.duration, duration);
  // Wrong members are dropped one by one, not with their whole key: the text time is ignored while
  // the value 2 beside it still counts.
  EXPECT_NEAR(ps->main.startLifetime.curveMax.Evaluate(0.0f), 2.0f, 1e-5f);
}

}  // namespace
}  // namespace engine
