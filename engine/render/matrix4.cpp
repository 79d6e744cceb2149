/*
 * Builds the matrices that place objects, cameras and projections, and multiplies, applies and
 * inverts them. The sixteen-value lists are written column by column, so each group of four is one
 * column: the x, y and z axes, then the translation. With column vectors the rightmost factor acts
 * first, so a full transform is written projection * view * model.
 */
#include "engine/render/matrix4.h"

#include <cmath>

namespace tiptoe {

// Equals translation * rotation * scale: a point is scaled along the object's own axes, then
// turned, then moved. With no rotation, scale.x = 2 and position (5, 0, 0), the point (1, 0, 0)
// goes to (7, 0, 0).
Matrix4x4 Matrix4x4::TRS(Vector3 position, Quaternion rotation, Vector3 scale) {
  Matrix4x4 r;
  Vector3 x = rotation * Vector3::right() * scale.x;
  Vector3 y = rotation * Vector3::up() * scale.y;
  Vector3 z = rotation * Vector3::forward() * scale.z;
  r.m = {x.x, x.y, x.z, 0, y.x, y.y, y.z, 0, z.x, z.y, z.z, 0, position.x, position.y, position.z, 1};
  return r;
}

// The aspect must not be 0 and the two planes must differ, as both are divided by. At 90 degrees f
// is 1, so a point with y equal to z lands on the top edge.
Matrix4x4 Matrix4x4::Perspective(float verticalFovDegrees, float aspect, float nearPlane, float farPlane) {
  Matrix4x4 p;
  const float f = 1.0f / std::tan(verticalFovDegrees * Mathf::Deg2Rad * 0.5f);
  // A new matrix is the identity, and its 1 at (3, 3) would otherwise be added to w.
  p.m.fill(0);
  p.at(0, 0) = f / aspect;
  p.at(1, 1) = f;
  p.at(2, 2) = (farPlane + nearPlane) / (farPlane - nearPlane);
  // With near 1 and far 3 the two depth terms are 2 and -3: z = 1 gives (2 - 3) / 1 = -1 and z = 3
  // gives (6 - 3) / 3 = 1.
  p.at(2, 3) = -2.0f * farPlane * nearPlane / (farPlane - nearPlane);
  // Copies view depth into w, which the perspective divide then uses. It is positive because the
  // camera looks along +z.
  p.at(3, 2) = 1.0f;
  return p;
}

Matrix4x4 Matrix4x4::View(Vector3 position, Quaternion rotation) {
  Quaternion inv = Quaternion::Inverse(rotation.normalized());
  Matrix4x4 v;
  Vector3 x = inv * Vector3::right();
  Vector3 y = inv * Vector3::up();
  Vector3 z = inv * Vector3::forward();
  // The position is turned as well, since the view of p is inv * (p - position). An unrotated
  // camera at (0, 0, -10) gets t = (0, 0, 10), which puts the world origin 10 units ahead.
  Vector3 t = inv * -position;
  v.m = {x.x, x.y, x.z, 0, y.x, y.y, y.z, 0, z.x, z.y, z.z, 0, t.x, t.y, t.z, 1};
  return v;
}

Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const {
  Matrix4x4 r;
  for (int c = 0; c < 4; ++c)
    for (int row = 0; row < 4; ++row) {
      float s = 0;
      for (int k = 0; k < 4; ++k) s += at(row, k) * o.at(k, c);
      r.at(row, c) = s;
    }
  return r;
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
  float x = at(0, 0) * p.x + at(0, 1) * p.y + at(0, 2) * p.z + at(0, 3);
  float y = at(1, 0) * p.x + at(1, 1) * p.y + at(1, 2) * p.z + at(1, 3);
  float z = at(2, 0) * p.x + at(2, 1) * p.y + at(2, 2) * p.z + at(2, 3);
  float w = at(3, 0) * p.x + at(3, 1) * p.y + at(3, 2) * p.z + at(3, 3);
  // A point in the camera's own plane has w = 0; it comes out with very large coordinates instead
  // of a division by zero.
  if (std::fabs(w) < 1e-12f) w = 1e-12f;
  return {x / w, y / w, z / w};
}

// Right only when the bottom row is 0, 0, 0, 1, as TRS and View leave it; a projection needs
// MultiplyPoint.
Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 p) const {
  return {at(0, 0) * p.x + at(0, 1) * p.y + at(0, 2) * p.z + at(0, 3),
          at(1, 0) * p.x + at(1, 1) * p.y + at(1, 2) * p.z + at(1, 3),
          at(2, 0) * p.x + at(2, 1) * p.y + at(2, 2) * p.z + at(2, 3)};
}

// Leaves out the translation column, so directions turn and scale but do not move.
Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
  return {at(0, 0) * v.x + at(0, 1) * v.y + at(0, 2) * v.z, at(1, 0) * v.x + at(1, 1) * v.y + at(1, 2) * v.z,
          at(2, 0) * v.x + at(2, 1) * v.y + at(2, 2) * v.z};
}

bool Matrix4x4::Inverse(Matrix4x4& out) const {
  // Cofactor expansion; the matrices here are small and few.
  const auto& a = m;
  // Results gather here and reach `out` last, so `out` may be the very matrix being inverted.
  std::array<float, 16> inv{};
  inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
           a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
  inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
           a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
  inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
           a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
  inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
            a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
  inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] -
           a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
  inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
           a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
  inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
           a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
  inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
            a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
  inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] + a[13] * a[2] * a[7] -
           a[13] * a[3] * a[6];
  inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
           a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
  inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
            a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
  inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
            a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
  inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] - a[9] * a[2] * a[7] +
           a[9] * a[3] * a[6];
  inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] + a[8] * a[2] * a[7] -
           a[8] * a[3] * a[6];
  inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] - a[8] * a[1] * a[7] +
            a[8] * a[3] * a[5];
  inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] + a[8] * a[1] * a[6] -
            a[8] * a[2] * a[5];
  // The first row of cofactors times the first column of the matrix gives the determinant without
  // further products.
  float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
  // A uniform scale s has determinant s * s * s, so 1e-6 still inverts and 1e-7 is refused. `out`
  // is untouched on refusal.
  if (std::fabs(det) < 1e-20f) return false;
  for (size_t i = 0; i < 16; ++i) out.m[i] = inv[i] / det;
  return true;
}

}  // namespace tiptoe
