/*
 * Draws a start point and direction for one particle. Raw samples the shape in its own frame;
 * SampleShape then scales, turns and shifts the point, but only turns the direction, which so
 * keeps its length. The order of the draws is part of a seeded replay: changing it changes the
 * particles.
 */
#include "engine/particles/shape_sampler.h"

#include <cmath>

namespace engine {
namespace {

Vector2 Turn(Vector2 v, float degrees) {
  float r = degrees * Mathf::Deg2Rad;
  float c = std::cos(r), s = std::sin(r);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// Distance from the centre: the outer `thickness` share of the radius, even by area.
float RadialDistance(const ShapeModule& shape, RandomGenerator& rng) {
  float inner = shape.radius * (1.0f - Mathf::Clamp01(shape.radiusThickness));
  float u = rng.Value();
  // Drawing the squared radius evenly avoids crowding the centre. Radius 2 with thickness 0.5
  // gives inner 1, and u = 0.5 gives sqrt(2.5), about 1.58.
  return std::sqrt(inner * inner + (shape.radius * shape.radius - inner * inner) * u);
}

ShapeSample Raw(const ShapeModule& shape, RandomGenerator& rng) {
  ShapeSample s;
  switch (shape.shapeType) {
    case ParticleSystemShapeType::Point: {
      float a = rng.Range(0.0f, 360.0f);
      s.direction = Turn({1, 0}, a);
      break;
    }
    case ParticleSystemShapeType::Circle: {
      float a = rng.Range(0.0f, shape.arc);
      s.direction = Turn({1, 0}, a);
      s.position = s.direction * RadialDistance(shape, rng);
      break;
    }
    case ParticleSystemShapeType::Cone: {
      // Rays spread from the base: the farther from the middle, the wider.
      float side = rng.Range(-1.0f, 1.0f);
      s.position = {side * shape.radius, 0};
      // Turn is counterclockwise, so the minus leans right-hand rays outward: side 0.5 with angle
      // 30 tilts 15 degrees right.
      s.direction = Turn({0, 1}, -side * shape.angle);
      break;
    }
    case ParticleSystemShapeType::Box:
      s.position = {rng.Range(-0.5f, 0.5f), rng.Range(-0.5f, 0.5f)};
      break;
    case ParticleSystemShapeType::Edge:
      s.position = {rng.Range(-shape.radius, shape.radius), 0};
      break;
  }
  return s;
}

}  // namespace

ShapeSample SampleShape(const ShapeModule& shape, RandomGenerator& rng) {
  if (!shape.enabled) return {};
  ShapeSample s = Raw(shape, rng);
  Vector2 scaled{s.position.x * shape.scale.x, s.position.y * shape.scale.y};
  s.position = Turn(scaled, shape.rotation.z) + Vector2{shape.position.x, shape.position.y};
  s.direction = Turn(s.direction, shape.rotation.z);
  return s;
}

}  // namespace engine
