#pragma once
// What a guard's eyes look through. The catch and the vision sector drawn on the floor both ask
// here, so the cone a player sees is exactly where the guard looks: trigger volumes (keys, plates,
// the stairs' goal), broken fragments, the guard's own colliders and the spy are seen through;
// anything else solid hides what lies behind it.
#include "engine/core/math.h"
#include "engine/physics/physics.h"

namespace tiptoe {

class Transform;

// The layers a guard's sight rays meet.
inline constexpr int kGuardSightLayers = Physics::DefaultRaycastLayers;

// How far a guard sees from `eye` along `direction` (any length but zero), at most `range`: the
// distance to the nearest collider that hides what lies behind it, or `range` when nothing does.
// `guardRoot` is the object carrying the guard, whose direct children are its own colliders.
float SightReach(Vector3 eye, Vector3 direction, float range, const Transform* guardRoot);

}  // namespace tiptoe
