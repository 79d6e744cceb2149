#pragma once
// Tweens of a transform's position, rotation and scale, and jumps. Each is tied to its transform
// (it dies quietly when the transform's object is destroyed; DOKill(transform) reaches it) and
// runs in the transform's world. A null transform gives an empty handle and an error line.
//
// Single-axis tweens (DOMoveY, DOLocalMoveX, DOScaleZ...) write only their axis and read the
// others afresh at every step, so tweens of different axes of one transform combine.
#include "engine/core/math.h"
#include "engine/tween/tween.h"

namespace tiptoe {

class Transform;

enum class RotateMode {
  // To the given Euler angles, each axis the short way round (its change wrapped into -180..180):
  // from 350 to 10 degrees turns +20, not -340. The angles are interpolated per axis.
  Fast,
  // To the given Euler angles as numbers: from 0 to 360 is a full turn.
  FastBeyond360,
  // The given angles are a turn added about the transform's own axes (0, 0, 0 -> end over time):
  // (360, 0, 0) spins it once about its own x axis.
  LocalAxisAdd,
  // The same about the axes of the space the tween works in (world for DORotate, the parent's
  // for DOLocalRotate).
  WorldAxisAdd,
};

Tween DOMove(Transform* transform, Vector3 end, float duration);
Tween DOMoveX(Transform* transform, float end, float duration);
Tween DOMoveY(Transform* transform, float end, float duration);
Tween DOMoveZ(Transform* transform, float end, float duration);
Tween DOLocalMove(Transform* transform, Vector3 end, float duration);
Tween DOLocalMoveX(Transform* transform, float end, float duration);
Tween DOLocalMoveY(Transform* transform, float end, float duration);
Tween DOLocalMoveZ(Transform* transform, float end, float duration);

// World and local rotation to Euler angles in degrees (z, then x, then y, as Quaternion::Euler).
Tween DORotate(Transform* transform, Vector3 endEuler, float duration, RotateMode mode = RotateMode::Fast);
Tween DOLocalRotate(Transform* transform, Vector3 endEuler, float duration, RotateMode mode = RotateMode::Fast);

// Local scale: uniform, per axis, single axis.
Tween DOScale(Transform* transform, float end, float duration);
Tween DOScale(Transform* transform, Vector3 end, float duration);
Tween DOScaleX(Transform* transform, float end, float duration);
Tween DOScaleY(Transform* transform, float end, float duration);
Tween DOScaleZ(Transform* transform, float end, float duration);

// Jumps from where the transform is (world or local position) to `end` in `duration` seconds,
// hopping `numJumps` times (at least 1) on the way. At linear progress t (0..1):
//   position = start + (end - start) * ease(t) + up * jumpPower * 4u(1 - u),
//   with u = t * numJumps - k the progress within hop k = min(floor(t * numJumps), numJumps - 1).
// The hops run on the linear clock while the travel along the straight line follows the ease, so
// whatever the ease, hop k peaks exactly jumpPower above the straight line at t = (k + 0.5) / n
// and touches it at every t = k / n, and the tween ends exactly on `end`. Up is world +y for
// DOJump and the parent's +y for DOLocalJump. Power 2, 2 jumps, 1 s: +2 at 0.25 s and 0.75 s.
Tween DOJump(Transform* transform, Vector3 end, float jumpPower, int numJumps, float duration);
Tween DOLocalJump(Transform* transform, Vector3 end, float jumpPower, int numJumps, float duration);

}  // namespace tiptoe
