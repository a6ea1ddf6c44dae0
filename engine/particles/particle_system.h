// ParticleSystem: emits and moves particles; a ParticleSystemRenderer on the same
// object draws them.
//
// Clock: Play starts the system's own clock at 0 after the start delay; it runs
// with the frame's scaled time x main.simulationSpeed and wraps at main.duration
// while main.loop is set (bursts come again each loop). A non-looping system stops
// emitting at its duration and is finished when its last particle has died; then
// main.stopAction Destroy destroys its object. Stop ends emission at once (and,
// with StopEmittingAndClear, the live particles); isPlaying turns false at Stop or
// when the system finishes, while particles already out keep living.
//
// Each frame, in FramePhase::Animation (after the skeletons), the particle
// service steps every active system: live particles age, die, fall by gravity,
// move and collide, then the frame's emission is added, then collision messages
// go out: OnParticleCollision(this system's object) to the components of each
// object hit, and OnParticleCollision(hit object) to this object's components,
// once per object hit per frame. Handlers may do anything, the system is not
// touched after they run.
//
// Randomness comes from the system's own generator, seeded at Play from the
// engine's generator (useAutoRandomSeed) or from randomSeed, so a seeded engine
// replays a system the same way. Emit(n) works whether or not the system plays.
// Disabling the component clears it; with main.playOnAwake it plays again when
// enabled. Play, Stop and Clear reach the systems of active children by default.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/particles/particle.h"
#include "engine/particles/particle_modules.h"

namespace engine {

class GameObject;

class ParticleSystem : public Component {
 public:
  MainModule main;
  EmissionModule emission;
  ShapeModule shape;
  VelocityOverLifetimeModule velocityOverLifetime;
  ColorOverLifetimeModule colorOverLifetime;
  SizeOverLifetimeModule sizeOverLifetime;
  CollisionModule collision;
  bool useAutoRandomSeed = true;
  int randomSeed = 0;

  void Play(bool withChildren = true);
  void Stop(bool withChildren = true, ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
  void Clear(bool withChildren = true);
  void Emit(int count);

  bool isPlaying() const { return playing_; }
  bool isEmitting() const { return emitting_; }
  bool isStopped() const { return !playing_ && particles_.empty(); }
  bool IsAlive() const { return emitting_ || !particles_.empty(); }
  float time() const { return time_; }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& particles() const { return particles_; }

  // Simulation space to world, by scaling mode (the world space: identity).
  Matrix4x4 SimulationToWorld() const;
  // The world scale of particle sizes, per axis.
  Vector2 SizeScale() const;
  // Size and colour of a particle now.
  float CurrentSize(const Particle& p) const;
  Color CurrentColor(const Particle& p) const;

  // One frame of `dt` scaled seconds (the particle service calls it).
  void Step(float dt);

  void OnEnable() override;
  void OnDisable() override;

 private:
  void Seed();
  Matrix4x4 SystemMatrix() const;  // local space to world, by scaling mode
  void Advance(float dt);          // particles and emission, no messages
  void UpdateParticles(float dt, std::vector<Ref<GameObject>>& hits);
  void Emitting(float dt);
  void EmitInterval(float from, float to);
  void EmitOne();
  void FinishIfDone();
  void SendCollisionMessages(const std::vector<Ref<GameObject>>& hits);
  std::vector<ParticleSystem*> Systems(bool withChildren);

  RandomGenerator rng_{0};
  bool seeded_ = false;
  std::vector<Particle> particles_;
  bool playing_ = false;
  bool emitting_ = false;
  bool finished_ = true;
  float time_ = 0.0f;
  float delayLeft_ = 0.0f;
  float emitCarry_ = 0.0f;
};

}  // namespace engine
