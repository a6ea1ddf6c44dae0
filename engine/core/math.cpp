/*
 * Implements the rotation and matrix arithmetic behind transforms and projections. Public angles
 * are in degrees and are turned into radians only for the trigonometric calls. Matrices are
 * indexed m[column][row] and multiply column vectors, so in a product of matrices or quaternions
 * the right-hand factor acts first. The rotation formulas expect unit quaternions, which AngleAxis
 * yields for a unit axis.
 */
#include "engine/core/math.h"

namespace engine {

Quaternion Quaternion::Euler(float ex, float ey, float ez) {
  // Rotation order Z, then X, then Y (q = qy * qx * qz).
  auto axis = [](float deg, Vector3 a) { return AngleAxis(deg, a); };
  return axis(ey, {0, 1, 0}) * axis(ex, {1, 0, 0}) * axis(ez, {0, 0, 1});
}

// A quaternion stores half the angle: 90 degrees about z gives sin 45 and cos 45, so about {0, 0,
// 0.707, 0.707}.
Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
  Vector3 n = axis.Normalized();
  float half = degrees * Mathf::Deg2Rad * 0.5f;
  float s = std::sin(half);
  return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

static float Wrap360(float deg) {
  float r = std::fmod(deg, 360.0f);
  if (r < 0) r += 360.0f;
  // A tiny negative input such as -1e-6 rounds to exactly 360 after the addition above; this
  // brings it back to 0 and keeps the result below 360.
  if (r >= 360.0f) r -= 360.0f;
  return r;
}

Vector3 Quaternion::EulerAngles() const {
  // Inverse of Euler() for the ZXY order.
  float sinX = 2.0f * (w * x - y * z);
  // Rounding can push the sine slightly past 1, for which asin would return NaN.
  sinX = Mathf::Clamp(sinX, -1.0f, 1.0f);
  float ex = std::asin(sinX);
  float ey, ez;
  // With x near 90 or -90 degrees, y and z turn about the same axis and cannot be told apart. The
  // other branch gives the whole turn to y: Euler(90, 30, 10) comes back as about (90, 20, 0), the
  // same rotation.
  if (std::fabs(sinX) < 0.9999f) {
    ey = std::atan2(2.0f * (w * y + x * z), 1.0f - 2.0f * (x * x + y * y));
    ez = std::atan2(2.0f * (w * z + x * y), 1.0f - 2.0f * (x * x + z * z));
  } else {
    ey = std::atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z));
    ez = 0.0f;
  }
  return {Wrap360(ex * Mathf::Rad2Deg), Wrap360(ey * Mathf::Rad2Deg), Wrap360(ez * Mathf::Rad2Deg)};
}

Quaternion Quaternion::operator*(const Quaternion& o) const {
  return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y + y * o.w + z * o.x - x * o.z,
          w * o.z + z * o.w + x * o.y - y * o.x, w * o.w - x * o.x - y * o.y - z * o.z};
}

// Gives the same result as q * v * inverse(q) for a unit quaternion, but with two cross products
// instead of two full quaternion products.
Vector3 Quaternion::operator*(Vector3 v) const {
  Vector3 u{x, y, z};
  Vector3 t = Vector3::Cross(u, v) * 2.0f;
  return v + t * w + Vector3::Cross(u, t);
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
  t = Mathf::Clamp01(t);
  float d = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  // q and -q are the same rotation, so flipping one when the dot product is negative makes the
  // blend take the shorter way round.
  if (d < 0) { b = {-b.x, -b.y, -b.z, -b.w}; d = -d; }
  // For nearly equal rotations sin(th) approaches 0 and the division below would break down, so
  // this blends linearly and restores unit length.
  if (d > 0.9995f) {
    Quaternion r{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
    float n = std::sqrt(r.x * r.x + r.y * r.y + r.z * r.z + r.w * r.w);
    return {r.x / n, r.y / n, r.z / n, r.w / n};
  }
  float th = std::acos(d), s = std::sin(th);
  float wa = std::sin((1 - t) * th) / s, wb = std::sin(t * th) / s;
  return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

// The dot product is the cosine of half the angle between them, hence the doubling; fabs treats q
// and -q as equal. A dot product rounded above 1 counts as no difference, where acos would give
// NaN.
float Quaternion::Angle(Quaternion a, Quaternion b) {
  float d = std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
  return d > 1.0f ? 0.0f : 2.0f * std::acos(d) * Mathf::Rad2Deg;
}

// Scales first, then rotates, then translates. Each of the first three columns is a rotated axis
// times its own scale, and the last holds the translation.
Matrix4x4 Matrix4x4::TRS(Vector3 t, Quaternion q, Vector3 s) {
  Matrix4x4 r;
  float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
  float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
  float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
  r.m[0][0] = (1 - 2 * (yy + zz)) * s.x; r.m[0][1] = 2 * (xy + wz) * s.x;       r.m[0][2] = 2 * (xz - wy) * s.x;       r.m[0][3] = 0;
  r.m[1][0] = 2 * (xy - wz) * s.y;       r.m[1][1] = (1 - 2 * (xx + zz)) * s.y; r.m[1][2] = 2 * (yz + wx) * s.y;       r.m[1][3] = 0;
  r.m[2][0] = 2 * (xz + wy) * s.z;       r.m[2][1] = 2 * (yz - wx) * s.z;       r.m[2][2] = (1 - 2 * (xx + yy)) * s.z; r.m[2][3] = 0;
  r.m[3][0] = t.x; r.m[3][1] = t.y; r.m[3][2] = t.z; r.m[3][3] = 1;
  return r;
}

// Maps the box to -1..1 on each axis, with z = -n going to -1 and z = -f to 1. Opposite bounds
// must differ, or the divisions are by zero.
Matrix4x4 Matrix4x4::Ortho(float l, float r, float b, float t, float n, float f) {
  Matrix4x4 o;
  o.m[0][0] = 2 / (r - l); o.m[1][1] = 2 / (t - b); o.m[2][2] = -2 / (f - n);
  o.m[3][0] = -(r + l) / (r - l); o.m[3][1] = -(t + b) / (t - b); o.m[3][2] = -(f + n) / (f - n);
  return o;
}

// The field of view is vertical: at 90 degrees c is 1, and x is further divided by aspect. The -1
// in m[2][3] puts -z into w, so dividing by w shrinks distant points.
Matrix4x4 Matrix4x4::Perspective(float fov, float aspect, float n, float f) {
  Matrix4x4 p;
  float c = 1.0f / std::tan(fov * Mathf::Deg2Rad * 0.5f);
  p.m[0][0] = c / aspect; p.m[1][1] = c; p.m[2][2] = -(f + n) / (f - n); p.m[2][3] = -1;
  p.m[3][2] = -2 * f * n / (f - n); p.m[3][3] = 0;
  return p;
}

Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const {
  Matrix4x4 r;
  for (int c = 0; c < 4; ++c)
    for (int row = 0; row < 4; ++row) {
      float s = 0;
      for (int k = 0; k < 4; ++k) s += m[k][row] * o.m[c][k];
      r.m[c][row] = s;
    }
  return r;
}

Vector4 Matrix4x4::operator*(Vector4 v) const {
  return {m[0][0] * v.x + m[1][0] * v.y + m[2][0] * v.z + m[3][0] * v.w,
          m[0][1] * v.x + m[1][1] * v.y + m[2][1] * v.z + m[3][1] * v.w,
          m[0][2] * v.x + m[1][2] * v.y + m[2][2] * v.z + m[3][2] * v.w,
          m[0][3] * v.x + m[1][3] * v.y + m[2][3] * v.z + m[3][3] * v.w};
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
  Vector4 r = (*this) * Vector4{p.x, p.y, p.z, 1};
  // When w is 0 the division is skipped and the raw x, y and z are returned.
  float w = r.w != 0.0f ? r.w : 1.0f;
  return {r.x / w, r.y / w, r.z / w};
}

// Ignores w, so it suits matrices without a perspective part, such as those from TRS.
Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 p) const {
  Vector4 r = (*this) * Vector4{p.x, p.y, p.z, 1};
  return {r.x, r.y, r.z};
}

Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
  // With w = 0 the translation column drops out, while rotation and scale still apply.
  Vector4 r = (*this) * Vector4{v.x, v.y, v.z, 0};
  return {r.x, r.y, r.z};
}

Matrix4x4 Matrix4x4::Inverse() const {
  // Gauss-Jordan on a row-major copy; a singular matrix returns all zeros.
  double a[4][8];
  // The left half holds the matrix and the right half the identity; the steps that reduce the left
  // to the identity turn the right into the inverse.
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) { a[r][c] = at(r, c); a[r][c + 4] = r == c ? 1.0 : 0.0; }
  for (int c = 0; c < 4; ++c) {
    int piv = c;
    // Picks the largest remaining entry as pivot, which limits rounding error and copes with a
    // zero on the diagonal of an invertible matrix.
    for (int r = c + 1; r < 4; ++r) if (std::fabs(a[r][c]) > std::fabs(a[piv][c])) piv = r;
    if (std::fabs(a[piv][c]) < 1e-12) { Matrix4x4 z; for (auto& col : z.m) for (float& v : col) v = 0; return z; }
    if (piv != c) for (int k = 0; k < 8; ++k) std::swap(a[c][k], a[piv][k]);
    // Saved first because the loop below overwrites a[c][c] while later entries still need the
    // divisor.
    double d = a[c][c];
    for (int k = 0; k < 8; ++k) a[c][k] /= d;
    for (int r = 0; r < 4; ++r)
      if (r != c) { double f = a[r][c]; for (int k = 0; k < 8; ++k) a[r][k] -= f * a[c][k]; }
  }
  Matrix4x4 inv;
  for (int r = 0; r < 4; ++r) for (int c = 0; c < 4; ++c) inv.at(r, c) = static_cast<float>(a[r][c + 4]);
  return inv;
}

}  // namespace engine
