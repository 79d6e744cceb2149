#pragma once
// A 4 x 4 matrix for the renderer and camera projections, column-major like OpenGL (m[column * 4 +
// row]). Points are column vectors: p' = M * p.
#include <array>

#include "engine/core/math.h"

namespace tiptoe {

struct Matrix4x4 {
  std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

  float& at(int row, int column) { return m[static_cast<size_t>(column * 4 + row)]; }
  float at(int row, int column) const { return m[static_cast<size_t>(column * 4 + row)]; }

  static Matrix4x4 identity() { return {}; }
  static Matrix4x4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);
  // Left-handed perspective for a view space that looks along +z, mapping depth near..far to -1..1
  // (OpenGL clip space).
  static Matrix4x4 Perspective(float verticalFovDegrees, float aspect, float nearPlane, float farPlane);
  // The transform from world space into the space of a camera at `position` with `rotation`.
  static Matrix4x4 View(Vector3 position, Quaternion rotation);

  Matrix4x4 operator*(const Matrix4x4& o) const;
  Vector3 MultiplyPoint(Vector3 p) const;     // with the perspective divide
  Vector3 MultiplyPoint3x4(Vector3 p) const;  // affine part only
  Vector3 MultiplyVector(Vector3 v) const;
  // False when the matrix cannot be inverted.
  bool Inverse(Matrix4x4& out) const;
};

}  // namespace tiptoe
