/*
 * Holds the longer quaternion routines: reading Euler angles, interpolating, and building
 * rotations from directions. Each has a separate path for inputs where the general formula would
 * divide by nearly zero or lose its axis.
 */
#include "engine/core/math.h"

namespace tiptoe {

Vector3 Quaternion::eulerAngles() const {
  // Inverse of q = Ry * Rx * Rz.
  Quaternion q = normalized();
  // Sine of the pitch. Beyond 0.99999, about a quarter of a degree from straight up or down, yaw
  // and roll turn about the same axis and cannot be told apart.
  float sinX = 2.0f * (q.w * q.x - q.y * q.z);
  float ex, ey, ez;
  if (std::fabs(sinX) >= 0.99999f) {
    // Gimbal lock: fold roll into yaw.
    ex = std::copysign(90.0f, sinX);
    ey = std::atan2(2.0f * (q.w * q.y - q.x * q.z), 1.0f - 2.0f * (q.y * q.y + q.z * q.z)) * Mathf::Rad2Deg;
    ez = 0.0f;
  } else {
    ex = std::asin(sinX) * Mathf::Rad2Deg;
    ey = std::atan2(2.0f * (q.w * q.y + q.x * q.z), 1.0f - 2.0f * (q.x * q.x + q.y * q.y)) * Mathf::Rad2Deg;
    ez = std::atan2(2.0f * (q.w * q.z + q.x * q.y), 1.0f - 2.0f * (q.x * q.x + q.z * q.z)) * Mathf::Rad2Deg;
  }
  auto wrap = [](float a) {
    // fmod keeps the sign, so -30 is raised to 330. Values within 0.0001 of 360 become 0, which
    // hides rounding noise around zero.
    float r = std::fmod(a, 360.0f);
    if (r < 0) r += 360.0f;
    if (r >= 360.0f - 1e-4f) r = 0.0f;
    return r;
  };
  return {wrap(ex), wrap(ey), wrap(ez)};
}

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
  float d = Dot(a, b);
  if (d < 0.0f) {  // the shorter way round
    // A quaternion and its negation are the same rotation; flipping one avoids the long arc.
    b = {-b.x, -b.y, -b.z, -b.w};
    d = -d;
  }
  // For nearly equal rotations the sine below approaches zero, so a straight blend, normalised
  // again, stands in.
  if (d > 0.9995f) {
    return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}
        .normalized();
  }
  float theta = std::acos(d);
  float s = std::sin(theta);
  // The weights follow the arc: at t = 0.5 with theta 90 degrees both are 0.707, keeping the
  // result at unit length.
  float wa = std::sin((1.0f - t) * theta) / s;
  float wb = std::sin(t * theta) / s;
  return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
  Vector3 f = forward.normalized();
  // A zero direction normalises to zero and has no rotation to give.
  if (f.sqrMagnitude() < 1e-12f) return identity();
  Vector3 r = Vector3::Cross(up, f);
  if (r.sqrMagnitude() < 1e-12f) {
    // Looking straight along `up`: any right vector will do.
    r = Vector3::Cross(std::fabs(f.x) < 0.9f ? Vector3::right() : Vector3::forward(), f);
  }
  r = r.normalized();
  Vector3 u = Vector3::Cross(f, r);
  // Rotation matrix with columns r, u, f to quaternion.
  float m00 = r.x, m01 = u.x, m02 = f.x;
  float m10 = r.y, m11 = u.y, m12 = f.y;
  float m20 = r.z, m21 = u.z, m22 = f.z;
  float trace = m00 + m11 + m22;
  Quaternion q;
  // Each branch takes the root for a component known to be large, with s four times that
  // component, so the divisions stay well away from zero.
  if (trace > 0.0f) {
    float s = std::sqrt(trace + 1.0f) * 2.0f;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return q.normalized();
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
  Vector3 a = from.normalized(), b = to.normalized();
  float d = Vector3::Dot(a, b);
  if (d > 0.999999f) return identity();
  // Opposite directions have a zero cross product, so a half turn about a perpendicular axis is
  // used. The second choice covers directions along x.
  if (d < -0.999999f) {
    Vector3 axis = Vector3::Cross(Vector3::right(), a);
    if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::up(), a);
    return AngleAxis(180.0f, axis);
  }
  Vector3 c = Vector3::Cross(a, b);
  // Normalising (sine, 1 + cosine) gives the half angle without trigonometry: at 90 degrees (1, 1)
  // becomes (0.707, 0.707).
  return Quaternion{c.x, c.y, c.z, 1.0f + d}.normalized();
}

}  // namespace tiptoe
