// The modules of a ParticleSystem: plain settings, read and written directly by
// game code (ps.main.loop = false) and filled from scene data. A change takes
// effect from the next step; start values apply to particles emitted after it.
//
// Directions are in the x-y plane of the shape: Cone, Box and Edge emit along the
// shape's +y (up), Circle outwards from its centre, Point in a random direction.
// Angles are degrees. Times are seconds of the system's own clock (scaled time x
// simulationSpeed).
#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/particles/min_max_curve.h"
#include "engine/particles/min_max_gradient.h"

namespace engine {

enum class ParticleSystemSimulationSpace { Local, World };
// Hierarchy: the whole world transform scales positions and sizes. Local: only the
// system's own local scale does. Shape: scale moves only the emission points.
enum class ParticleSystemScalingMode { Hierarchy, Local, Shape };
enum class ParticleSystemStopAction { None, Destroy };
enum class ParticleSystemStopBehavior { StopEmittingAndClear, StopEmitting };
enum class ParticleSystemShapeType { Point, Circle, Cone, Box, Edge };

struct MainModule {
  float duration = 5.0f;
  bool loop = true;
  bool prewarm = false;  // a looping system starts as if it had run one duration
  MinMaxCurve startDelay = 0.0f;
  MinMaxCurve startLifetime = 5.0f;
  MinMaxCurve startSpeed = 5.0f;
  MinMaxCurve startSize = 1.0f;
  MinMaxCurve startRotation = 0.0f;
  MinMaxGradient startColor;
  MinMaxCurve gravityModifier = 0.0f;  // times (0, -9.81) in world space
  ParticleSystemSimulationSpace simulationSpace = ParticleSystemSimulationSpace::Local;
  float simulationSpeed = 1.0f;
  ParticleSystemScalingMode scalingMode = ParticleSystemScalingMode::Local;
  bool playOnAwake = true;
  int maxParticles = 1000;
  ParticleSystemStopAction stopAction = ParticleSystemStopAction::None;
};

// `count` particles at `time` of each loop, `cycleCount` times `repeatInterval`
// apart, each with the chance `probability`.
struct Burst {
  float time = 0.0f;
  MinMaxCurve count = 30.0f;
  int cycleCount = 1;
  float repeatInterval = 0.01f;
  float probability = 1.0f;
};

struct EmissionModule {
  bool enabled = true;
  MinMaxCurve rateOverTime = 10.0f;  // particles per second, read at the loop's share
  std::vector<Burst> bursts;
};

struct ShapeModule {
  bool enabled = true;  // off: every particle starts at the centre, going up
  ParticleSystemShapeType shapeType = ParticleSystemShapeType::Cone;
  float radius = 1.0f;
  float radiusThickness = 1.0f;  // share of the radius emitting, from the edge in
  float angle = 25.0f;           // cone: spread on each side of up
  float arc = 360.0f;            // circle: degrees from +x, counter-clockwise
  Vector3 position;
  Vector3 rotation;              // z turns the shape in the plane
  Vector3 scale{1, 1, 1};        // box: its size; others: stretch
};

struct VelocityOverLifetimeModule {
  bool enabled = false;
  MinMaxCurve x = 0.0f;
  MinMaxCurve y = 0.0f;
  ParticleSystemSimulationSpace space = ParticleSystemSimulationSpace::Local;
  MinMaxCurve speedModifier = 1.0f;  // multiplies the whole velocity
};

struct ColorOverLifetimeModule {
  bool enabled = false;
  MinMaxGradient color;  // multiplies the start colour
};

struct SizeOverLifetimeModule {
  bool enabled = false;
  MinMaxCurve size = 1.0f;  // multiplies the start size
};

// Collisions with 2D colliders (solid ones; triggers are passed through). A
// particle is a circle of half its size times `radiusScale`.
struct CollisionModule {
  bool enabled = false;
  int collidesWith = ~0;        // layer mask
  float bounce = 1.0f;          // share of the speed into the collider sent back
  float dampen = 0.0f;          // share of the speed lost at each hit
  float lifetimeLoss = 0.0f;    // share of the start lifetime lost at each hit (1 kills)
  float radiusScale = 1.0f;
  bool sendCollisionMessages = true;
};

}  // namespace engine
