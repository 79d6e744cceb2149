/*
 * Supplies the scalar helpers and the vector, quaternion and colour values, nearly all of it
 * inline and returning new values. The types build on one another: vectors and colours use Mathf
 * for clamping, and quaternions use Vector3 for axes and rotation. Degenerate input mostly gives a
 * fixed fallback, such as a zero vector or the identity, instead of a division by zero. Rotation
 * formulas assume unit quaternions, but the constructors do not enforce this.
 */
#pragma once
// Small value types for positions, directions, rotations and colours. Left-handed, y up, z forward,
// angles in degrees: the conventions level designers author scenes in.
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace tiptoe {

namespace Mathf {
inline constexpr float PI = 3.14159265358979323846f;
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 180.0f / PI;
inline constexpr float Epsilon = 1e-6f;
// When lo is above hi the result is hi. NaN passes through unchanged.
inline float Clamp(float v, float lo, float hi) { return std::min(std::max(v, lo), hi); }
inline float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
// t is held to 0..1, so Lerp(10, 20, 1.5) stops at 20 where LerpUnclamped gives 25.
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
inline bool Approximately(float a, float b) {
  // The tolerance grows with the larger value but never drops below 1e-6: near 1000 it is 0.001,
  // and below 1 it is the fixed minimum.
  return std::fabs(a - b) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-6f);
}
// Shortest signed difference between two angles in degrees, in (-180, 180].
inline float DeltaAngle(float current, float target) {
  // fmod leaves a value between -360 and 360, so one correction is enough: from 350 to 10 gives
  // -340, then 20.
  float d = std::fmod(target - current, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  if (d <= -180.0f) d += 360.0f;
  return d;
}
inline float MoveTowards(float current, float target, float maxDelta) {
  // Returning the target itself prevents overshoot and ends the motion on the exact value. A
  // negative maxDelta moves away from the target.
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}
// Zero counts as positive, so the result is never 0.
inline float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }
}  // namespace Mathf

struct Vector2 {
  float x = 0, y = 0;
  constexpr Vector2() = default;
  constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
  Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
  Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
  Vector2 operator-() const { return {-x, -y}; }
  Vector2 operator*(float s) const { return {x * s, y * s}; }
  Vector2 operator/(float s) const { return {x / s, y / s}; }
  Vector2& operator+=(Vector2 o) { return *this = *this + o; }
  Vector2& operator-=(Vector2 o) { return *this = *this - o; }
  // Compares components exactly, with no tolerance; computed values that should agree may still
  // differ by rounding.
  bool operator==(const Vector2&) const = default;
  float magnitude() const { return std::sqrt(x * x + y * y); }
  float sqrMagnitude() const { return x * x + y * y; }
  Vector2 normalized() const {
    float m = magnitude();
    // Vectors of length 1e-5 or less become zero, so a caller needing a direction must allow for a
    // zero result.
    return m > 1e-5f ? *this / m : Vector2{};
  }
  static float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
  static float Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
  static Vector2 Lerp(Vector2 a, Vector2 b, float t) { return a + (b - a) * Mathf::Clamp01(t); }
  static constexpr Vector2 zero() { return {0, 0}; }
  static constexpr Vector2 one() { return {1, 1}; }
};
inline Vector2 operator*(float s, Vector2 v) { return v * s; }

struct Vector3 {
  float x = 0, y = 0, z = 0;
  constexpr Vector3() = default;
  constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
  Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  Vector3 operator-() const { return {-x, -y, -z}; }
  Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
  Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
  Vector3& operator+=(Vector3 o) { return *this = *this + o; }
  Vector3& operator-=(Vector3 o) { return *this = *this - o; }
  Vector3& operator*=(float s) { return *this = *this * s; }
  bool operator==(const Vector3&) const = default;
  // Any index other than 0 or 1 selects z; there is no range check.
  float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }
  float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
  float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
  float sqrMagnitude() const { return x * x + y * y + z * z; }
  Vector3 normalized() const {
    float m = magnitude();
    // Same cut-off as Vector2. The look and from-to rotations depend on this zero result to
    // recognise a missing direction.
    return m > 1e-5f ? *this / m : Vector3{};
  }
  static float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  // Order matters, as swapping the arguments negates the result. Cross(up, forward) gives right,
  // which LookRotation uses to find its right axis.
  static Vector3 Cross(Vector3 a, Vector3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  static Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  static float Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
  static Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * Mathf::Clamp01(t); }
  static Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
  static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDelta) {
    Vector3 d = target - current;
    float m = d.magnitude();
    // The first test snaps to the target within reach. The second matters for a negative maxDelta,
    // where coinciding points would otherwise divide by zero.
    if (m <= maxDelta || m < 1e-9f) return target;
    return current + d / m * maxDelta;
  }
  // Unsigned angle in degrees between two directions.
  static float Angle(Vector3 a, Vector3 b) {
    // Both lengths are folded into one root, so the inputs need not be unit vectors. If either is
    // practically zero the angle is reported as 0.
    float denom = std::sqrt(a.sqrMagnitude() * b.sqrMagnitude());
    if (denom < 1e-15f) return 0.0f;
    // Rounding can push the cosine slightly past 1, where acos would return NaN.
    return std::acos(Mathf::Clamp(Dot(a, b) / denom, -1.0f, 1.0f)) * Mathf::Rad2Deg;
  }
  static Vector3 ProjectOnPlane(Vector3 v, Vector3 normal) {
    float sq = normal.sqrMagnitude();
    if (sq < 1e-15f) return v;
    // Dividing by the squared length lets the normal have any length: (1, 2, 0) against normal (0,
    // 2, 0) has dot 4 over 4, so one normal is removed and (1, 0, 0) remains.
    return v - normal * (Dot(v, normal) / sq);
  }
  static constexpr Vector3 zero() { return {0, 0, 0}; }
  static constexpr Vector3 one() { return {1, 1, 1}; }
  static constexpr Vector3 up() { return {0, 1, 0}; }
  static constexpr Vector3 down() { return {0, -1, 0}; }
  static constexpr Vector3 forward() { return {0, 0, 1}; }
  static constexpr Vector3 back() { return {0, 0, -1}; }
  static constexpr Vector3 right() { return {1, 0, 0}; }
  static constexpr Vector3 left() { return {-1, 0, 0}; }
};
inline Vector3 operator*(float s, Vector3 v) { return v * s; }

// Unit quaternion. Euler angles apply z, then x, then y (roll, pitch, yaw), in degrees.
struct Quaternion {
  float x = 0, y = 0, z = 0, w = 1;
  constexpr Quaternion() = default;
  // Stores the components as given; call normalized() when they may not have unit length.
  constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
  bool operator==(const Quaternion&) const = default;

  static constexpr Quaternion identity() { return {0, 0, 0, 1}; }
  // A quaternion holds half the angle: 90 degrees about up gives (0, 0.707, 0, 0.707). The axis
  // may have any length above 1e-5, the cut-off of normalized().
  static Quaternion AngleAxis(float degrees, Vector3 axis) {
    Vector3 n = axis.normalized();
    float h = degrees * Mathf::Deg2Rad * 0.5f;
    float s = std::sin(h);
    return {n.x * s, n.y * s, n.z * s, std::cos(h)};
  }
  static Quaternion Euler(Vector3 degrees) {
    // The rightmost factor acts first, which gives the z, x, y order. eulerAngles relies on
    // exactly this order.
    return AngleAxis(degrees.y, Vector3::up()) * AngleAxis(degrees.x, Vector3::right()) *
           AngleAxis(degrees.z, Vector3::forward());
  }
  static Quaternion Euler(float x, float y, float z) { return Euler(Vector3{x, y, z}); }
  // Angles in [0, 360) that Euler() turns back into this rotation.
  Vector3 eulerAngles() const;
  // a * b rotates by b first, then by a. The product is not normalised again, so long chains of
  // products slowly drift from unit length.
  Quaternion operator*(Quaternion o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
  }
  // Rotates with two cross products instead of two quaternion products; valid for unit quaternions
  // only. With 90 degrees about up, forward gains (1, 0, 0) from the second term and (0, 0, -1)
  // from the third, ending at right.
  Vector3 operator*(Vector3 v) const {
    Vector3 q{x, y, z};
    Vector3 t = Vector3::Cross(q, v) * 2.0f;
    return v + t * w + Vector3::Cross(q, t);
  }
  // Negating the vector part inverts a unit quaternion; for other lengths the result would be
  // wrongly scaled.
  static Quaternion Inverse(Quaternion q) { return {-q.x, -q.y, -q.z, q.w}; }
  static float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
  Quaternion normalized() const {
    // Scaled by the largest component first, so that huge values do not overflow the square.
    float big = std::max(std::max(std::fabs(x), std::fabs(y)), std::max(std::fabs(z), std::fabs(w)));
    // Written as a negated comparison so that a NaN in big also leads to the identity, as do
    // infinite and vanishing values.
    if (!(big > 1e-30f) || !std::isfinite(big)) return identity();
    float sx = x / big, sy = y / big, sz = z / big, sw = w / big;
    // After scaling the largest component is 1, so this length lies between 1 and 2 and the
    // division is well behaved.
    float m = std::sqrt(sx * sx + sy * sy + sz * sz + sw * sw);
    return Quaternion{sx / m, sy / m, sz / m, sw / m};
  }
  // Angle in degrees between two rotations.
  static float Angle(Quaternion a, Quaternion b) {
    // The absolute value treats a quaternion and its negation as the same rotation, and the limit
    // of 1 keeps acos in its domain.
    float d = std::min(std::fabs(Dot(a, b)), 1.0f);
    // Close to 1 the cosine is too coarse in float precision, so differences under about 0.16
    // degrees are reported as 0.
    return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * Mathf::Rad2Deg;
  }
  static Quaternion Slerp(Quaternion a, Quaternion b, float t) { return SlerpUnclamped(a, b, Mathf::Clamp01(t)); }
  static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
  // Rotation whose forward (z) points along `forward`, with `up` as close to up as possible.
  static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::up());
  static Quaternion FromToRotation(Vector3 from, Vector3 to);
  static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
    float angle = Angle(from, to);
    // Angle reports tiny differences as 0, so the last fraction of a degree is closed in one step,
    // and the division below never sees zero.
    if (angle < 1e-4f) return to;
    // The step as a fraction of the whole arc: 30 degrees allowed out of 90 gives t = 1/3. The
    // limit of 1 stops overshoot.
    return SlerpUnclamped(from, to, std::min(1.0f, maxDegrees / angle));
  }
};

// Opaque white by default. Channels are plain floats that are never clamped, so sums and
// differences may leave 0..1.
struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
  bool operator==(const Color&) const = default;
  // Scales alpha together with the colour: half of opaque white is grey at half opacity.
  Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
  Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
  Color operator-(Color o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
  static Color Lerp(Color a, Color b, float t) { return a + (b - a) * Mathf::Clamp01(t); }
  static Color LerpUnclamped(Color a, Color b, float t) { return a + (b - a) * t; }
  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color black() { return {0, 0, 0, 1}; }
  // Transparent black, so fading white towards it darkens as well: halfway is 0.5 in all four
  // channels.
  static constexpr Color clear() { return {0, 0, 0, 0}; }
  static constexpr Color red() { return {1, 0, 0, 1}; }
  static constexpr Color green() { return {0, 1, 0, 1}; }
  static constexpr Color yellow() { return {1, 0.92f, 0.016f, 1}; }
  static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1}; }
};

}  // namespace tiptoe
