/*
 * Runs one particle system: emits, moves, ages and removes its particles. Play seeds the generator
 * and resets the clock; Step then updates existing particles before emitting, so a new particle
 * keeps its birth position and zero age until the next step. Stopping emission alone leaves live
 * particles to run out, and the stop action waits for the last one. Collision messages go out at
 * the end of Step, since handlers may change or destroy the system.
 */
#include "engine/particles/particle_system.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/particles/particle_collisions.h"
#include "engine/particles/particle_service.h"
#include "engine/particles/shape_sampler.h"

namespace engine {
namespace {

constexpr Vector3 kGravity{0.0f, -9.81f, 0.0f};
constexpr int kMaxLoopsPerStep = 1000;
constexpr float kPrewarmStep = 1.0f / 30.0f;

Vector3 AbsScale(Vector3 s) { return {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)}; }

}  // namespace

// With a fixed randomSeed each Play restarts the same sequence, so reordering the draws elsewhere
// changes how an effect looks.
void ParticleSystem::Seed() {
  uint64_t seed = useAutoRandomSeed ? static_cast<uint64_t>(Random::Range(0, 0x7fffffff)) : static_cast<uint64_t>(randomSeed);
  rng_.Seed(seed);
  seeded_ = true;
}

std::vector<ParticleSystem*> ParticleSystem::Systems(bool withChildren) {
  if (!withChildren) return {this};
  return gameObject()->GetComponentsInChildren<ParticleSystem>(false);
}

void ParticleSystem::Play(bool withChildren) {
  for (ParticleSystem* ps : Systems(withChildren)) {
    // A system that has finished emitting but still has live particles does not count as running:
    // it restarts from time 0 and keeps those particles.
    if (ps->playing_ && ps->emitting_) continue;
    ps->Seed();
    ps->playing_ = ps->emitting_ = true;
    ps->finished_ = false;
    ps->time_ = 0.0f;
    ps->emitCarry_ = 0.0f;
    ps->delayLeft_ = ps->main.startDelay.Evaluate(0.0f, ps->rng_.Value());
    if (ps->main.prewarm && ps->main.loop && ps->main.duration > 0) {
      float left = ps->main.duration;
      // Covers one duration in steps of 1/30 s, the last one shortened to fit: 5 s takes about 150
      // steps. A start delay uses up part of this time.
      for (int i = 0; left > 0 && i < 100000; ++i, left -= kPrewarmStep) ps->Advance(std::min(kPrewarmStep, left));
    }
  }
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
  for (ParticleSystem* ps : Systems(withChildren)) {
    ps->playing_ = ps->emitting_ = false;
    if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) ps->particles_.clear();
  }
}

void ParticleSystem::Clear(bool withChildren) {
  for (ParticleSystem* ps : Systems(withChildren)) ps->particles_.clear();
}

void ParticleSystem::Emit(int count) {
  // Emit may be called before the first Play, when nothing has been seeded yet.
  if (!seeded_) Seed();
  for (int i = 0; i < count; ++i) EmitOne();
}

Matrix4x4 ParticleSystem::SystemMatrix() const {
  const Transform* t = transform();
  switch (main.scalingMode) {
    case ParticleSystemScalingMode::Hierarchy: return t->localToWorldMatrix();
    case ParticleSystemScalingMode::Local: return Matrix4x4::TRS(t->position(), t->rotation(), t->localScale());
    case ParticleSystemScalingMode::Shape: return Matrix4x4::TRS(t->position(), t->rotation(), Vector3::One());
  }
  return t->localToWorldMatrix();
}

// World-space particles are placed by SystemMatrix once, at birth, and need no further mapping;
// local ones are mapped at each use, so they follow the object.
Matrix4x4 ParticleSystem::SimulationToWorld() const {
  return main.simulationSpace == ParticleSystemSimulationSpace::World ? Matrix4x4::Identity() : SystemMatrix();
}

Vector2 ParticleSystem::SizeScale() const {
  switch (main.scalingMode) {
    case ParticleSystemScalingMode::Hierarchy: return AbsScale(transform()->lossyScale());
    case ParticleSystemScalingMode::Local: return AbsScale(transform()->localScale());
    case ParticleSystemScalingMode::Shape: return {1, 1};
  }
  return {1, 1};
}

float ParticleSystem::CurrentSize(const Particle& p) const {
  float s = p.startSize;
  if (sizeOverLifetime.enabled) s *= sizeOverLifetime.size.Evaluate(p.NormalizedAge(), p.randomValue);
  return s;
}

Color ParticleSystem::CurrentColor(const Particle& p) const {
  Color c = p.startColor;
  if (colorOverLifetime.enabled) c = c * colorOverLifetime.color.Evaluate(p.NormalizedAge(), p.randomValue);
  return c;
}

void ParticleSystem::EmitOne() {
  // At the limit the particle is dropped, not postponed: EmitInterval has already taken it off
  // emitCarry_.
  if (particleCount() >= std::max(0, main.maxParticles)) return;
  const float t = main.duration > 0 ? time_ / main.duration : 0.0f;
  ShapeSample s = SampleShape(shape, rng_);
  Particle p;
  Vector3 local{s.position.x, s.position.y, 0.0f};
  // SystemMatrix has unit scale in this mode, so the scale is applied to the emission point here,
  // leaving speed and size untouched.
  if (main.scalingMode == ParticleSystemScalingMode::Shape) local = Vector3::Scale(local, transform()->lossyScale());
  float speed = main.startSpeed.Evaluate(t, rng_.Value());
  Vector3 velocity{s.direction.x * speed, s.direction.y * speed, 0.0f};
  if (main.simulationSpace == ParticleSystemSimulationSpace::World) {
    Matrix4x4 m = SystemMatrix();
    local = m.MultiplyPoint3x4(local);
    velocity = m.MultiplyVector(velocity);
  }
  p.position = local;
  p.velocity = velocity;
  p.startLifetime = std::max(0.0f, main.startLifetime.Evaluate(t, rng_.Value()));
  p.startSize = main.startSize.Evaluate(t, rng_.Value());
  p.rotation = main.startRotation.Evaluate(t, rng_.Value());
  p.startColor = main.startColor.Evaluate(t, rng_.Value());
  // Drawn once and kept, so random over-lifetime values do not flicker from step to step.
  p.randomValue = rng_.Value();
  particles_.push_back(p);
}

void ParticleSystem::EmitInterval(float from, float to) {
  if (!(to > from)) return;
  const float share = main.duration > 0 ? from / main.duration : 0.0f;
  if (emission.enabled) {
    // The fraction is carried over so low rates still emit: rate 10 over 0.25 s adds 2.5, giving 2
    // particles now and 0.5 kept for the next interval.
    emitCarry_ += std::max(0.0f, emission.rateOverTime.Evaluate(share, rng_.Value())) * (to - from);
    int n = static_cast<int>(std::floor(emitCarry_));
    emitCarry_ -= static_cast<float>(n);
    for (int i = 0; i < n; ++i) EmitOne();
    for (const Burst& b : emission.bursts) {
      for (int c = 0; c < std::max(1, b.cycleCount); ++c) {
        float at = b.time + static_cast<float>(c) * b.repeatInterval;
        // The interval includes from and excludes to, so a burst at 0.5 is skipped by 0 to 0.5 and
        // fires once in 0.5 to 1. A cycle at or past the duration does not fire.
        if (at < from || at >= to) continue;
        if (b.probability < 1.0f && rng_.Value() >= b.probability) continue;
        int count = Mathf::RoundToInt(b.count.Evaluate(share, rng_.Value()));
        for (int i = 0; i < count; ++i) EmitOne();
      }
    }
  }
}

void ParticleSystem::Emitting(float dt) {
  if (!emitting_) return;
  float d = dt;
  if (delayLeft_ > 0.0f) {
    delayLeft_ -= d;
    if (delayLeft_ > 0.0f) return;
    // The part of the step after the delay still emits: delay 0.5 and dt 0.75 leave 0.25.
    d = -delayLeft_;
    delayLeft_ = 0.0f;
  }
  // A step can cross loop ends: duration 5, time_ 4.5 and d 1 emit 0.5 s up to the end and 0.5 s
  // from the start. The guard bounds the work when the duration is tiny.
  for (int guard = 0; d > 0.0f && guard < kMaxLoopsPerStep; ++guard) {
    float room = main.duration - time_;
    if (d < room) {
      EmitInterval(time_, time_ + d);
      time_ += d;
      return;
    }
    EmitInterval(time_, main.duration);
    // room is negative if duration was lowered below time_ during play; the clamp keeps d from
    // growing.
    d -= std::max(0.0f, room);
    if (!main.loop || main.duration <= 0.0f) {
      time_ = std::max(0.0f, main.duration);
      emitting_ = false;
      return;
    }
    time_ = 0.0f;
  }
}

void ParticleSystem::UpdateParticles(float dt, std::vector<Ref<GameObject>>& hits) {
  if (particles_.empty()) return;
  const bool worldSim = main.simulationSpace == ParticleSystemSimulationSpace::World;
  const Matrix4x4 toWorld = SimulationToWorld();
  const Matrix4x4 toSim = worldSim ? Matrix4x4::Identity() : toWorld.Inverse();
  const float share = main.duration > 0 ? time_ / main.duration : 0.0f;
  // Ageing and removal come first, so the curves below are read at an age share under 1.
  for (Particle& p : particles_) p.age += dt;
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.startLifetime; });
  for (Particle& p : particles_) {
    float g = main.gravityModifier.Evaluate(share, p.randomValue);
    // Gravity is given in world space. For a local system at scale 2 the vector is halved here and
    // doubled again by the mapping to world, so the fall looks the same.
    if (g != 0.0f) p.velocity += toSim.MultiplyVector(kGravity * (g * dt));
    // A copy: the over-lifetime velocity is added afresh each step and must not build up in
    // p.velocity.
    Vector3 v = p.velocity;
    if (velocityOverLifetime.enabled) {
      float a = p.NormalizedAge();
      Vector3 extra{velocityOverLifetime.x.Evaluate(a, p.randomValue), velocityOverLifetime.y.Evaluate(a, p.randomValue), 0};
      bool extraWorld = velocityOverLifetime.space == ParticleSystemSimulationSpace::World;
      if (extraWorld != worldSim) extra = extraWorld ? toSim.MultiplyVector(extra) : toWorld.MultiplyVector(extra);
      v = (v + extra) * velocityOverLifetime.speedModifier.Evaluate(a, p.randomValue);
    }
    p.position += v * dt;
  }
  if (collision.enabled) CollideParticles(*this, particles_, toWorld, hits);
}

void ParticleSystem::Advance(float dt) {
  std::vector<Ref<GameObject>> ignored;
  UpdateParticles(dt, ignored);
  Emitting(dt);
}

void ParticleSystem::Step(float dt) {
  dt *= main.simulationSpeed;
  std::vector<Ref<GameObject>> hits;
  if (dt > 0.0f) {
    UpdateParticles(dt, hits);
    Emitting(dt);
  }
  FinishIfDone();
  if (collision.sendCollisionMessages && !hits.empty()) SendCollisionMessages(hits);
}

void ParticleSystem::FinishIfDone() {
  if (emitting_ || !particles_.empty() || finished_) return;
  finished_ = true;
  playing_ = false;
  if (main.stopAction == ParticleSystemStopAction::Destroy) Destroy(gameObject());
}

void ParticleSystem::SendCollisionMessages(const std::vector<Ref<GameObject>>& hits) {
  // Everything is resolved again before each call: a handler may destroy either side.
  auto deliver = [](const Ref<GameObject>& to, const Ref<GameObject>& other) {
    // Indexed, with the size checked each round, since a handler may add or remove components,
    // which would invalidate iterators.
    for (size_t i = 0;; ++i) {
      GameObject* t = to.Get();
      GameObject* o = other.Get();
      if (!t || !o || !t->activeInHierarchy() || i >= t->components().size()) return;
      Component* c = t->components()[i].get();
      if (!c->IsAlive()) continue;
      try {
        c->OnParticleCollision(o);
      } catch (const std::exception& e) {
        LogError("PARTICLES: exception in OnParticleCollision of \"" + c->name() + "\": " + e.what());
      }
    }
  };
  // A local reference, so the loop touches no member of this system once handlers have started
  // running.
  const Ref<GameObject> self(gameObject());
  for (const Ref<GameObject>& hit : hits) {
    deliver(hit, self);
    deliver(self, hit);
  }
}

void ParticleSystem::OnEnable() {
  if (auto* service = Engine::Current()->TryGet<ParticleService>()) service->Register(this);
  if (main.playOnAwake && !playing_) Play(false);
}

void ParticleSystem::OnDisable() {
  if (auto* service = Engine::Current()->TryGet<ParticleService>()) service->Unregister(this);
  playing_ = emitting_ = false;
  particles_.clear();
  // Without this, a re-enabled system that does not play on awake would count as just finished at
  // its next Step and run the stop action.
  finished_ = true;
}

}  // namespace engine
