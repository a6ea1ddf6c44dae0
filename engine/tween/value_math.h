// Arithmetic on the value kinds a tween can carry (float, Vector2, Vector3,
// Color, Quaternion), shared by the value plugins. Lerp is exact at both ends:
// t = 0 gives a and t = 1 gives b bit for bit, so tweens end on their end value.
#pragma once

#include <cmath>
#include <cstdint>

#include "engine/core/math.h"

namespace engine::tween::detail {

inline float Lerp(float a, float b, float t) { return a * (1.0f - t) + b * t; }
inline Vector2 Lerp(Vector2 a, Vector2 b, float t) { return {Lerp(a.x, b.x, t), Lerp(a.y, b.y, t)}; }
inline Vector3 Lerp(Vector3 a, Vector3 b, float t) { return {Lerp(a.x, b.x, t), Lerp(a.y, b.y, t), Lerp(a.z, b.z, t)}; }
inline Color Lerp(Color a, Color b, float t) {
  return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}
inline Quaternion Lerp(Quaternion a, Quaternion b, float t) {
  if (t == 0.0f) return a;
  if (t == 1.0f) return b;
  return Quaternion::Slerp(a, b, t);
}

inline float Add(float a, float b) { return a + b; }
inline Vector2 Add(Vector2 a, Vector2 b) { return a + b; }
inline Vector3 Add(Vector3 a, Vector3 b) { return a + b; }
inline Color Add(Color a, Color b) { return a + b; }
inline Quaternion Add(Quaternion a, Quaternion b) { return a * b; }

// a shifted by `steps` times the change from a to b (incremental loops).
inline float Shift(float a, float change, int64_t steps) { return a + change * static_cast<float>(steps); }
inline Vector2 Shift(Vector2 a, Vector2 change, int64_t steps) { return a + change * static_cast<float>(steps); }
inline Vector3 Shift(Vector3 a, Vector3 change, int64_t steps) { return a + change * static_cast<float>(steps); }
inline Color Shift(Color a, Color change, int64_t steps) { return a + change * static_cast<float>(steps); }
inline Quaternion Shift(Quaternion a, Quaternion, int64_t) { return a; }  // rotations repeat as restart

inline float Change(float a, float b) { return b - a; }
inline Vector2 Change(Vector2 a, Vector2 b) { return b - a; }
inline Vector3 Change(Vector3 a, Vector3 b) { return b - a; }
inline Color Change(Color a, Color b) { return {b.r - a.r, b.g - a.g, b.b - a.b, b.a - a.a}; }
inline Quaternion Change(Quaternion, Quaternion b) { return b; }

// Distance for speed-based tweens (degrees for quaternions).
inline double Distance(float a, float b) { return std::fabs(b - a); }
inline double Distance(Vector2 a, Vector2 b) { return (b - a).Magnitude(); }
inline double Distance(Vector3 a, Vector3 b) { return (b - a).Magnitude(); }
inline double Distance(Color a, Color b) {
  const float r = b.r - a.r, g = b.g - a.g, bl = b.b - a.b, al = b.a - a.a;
  return std::sqrt(r * r + g * g + bl * bl + al * al);
}
inline double Distance(Quaternion a, Quaternion b) { return Quaternion::Angle(a, b); }

// Angles: the end reached the shorter way round, per axis.
inline float Shortest(float from, float to) { return from + Mathf::DeltaAngle(from, to); }
inline Vector3 Shortest(Vector3 from, Vector3 to) {
  return {Shortest(from.x, to.x), Shortest(from.y, to.y), Shortest(from.z, to.z)};
}

}  // namespace engine::tween::detail
