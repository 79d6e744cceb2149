/*
 * Sets the centre of mass anew each frame, so a marker moved during play still counts; a missing
 * marker or rigid body is skipped.
 */
#include "game/player/fix_mass_center.h"

#include "engine/core/codecs.h"
#include "engine/core/transform.h"
#include "engine/physics/rigidbody.h"

namespace tiptoe {

TIPTOE_DEFINE_COMPONENT(FixMassCenter) { t.Field("missCenter", &FixMassCenter::missCenter).Required(); }

void FixMassCenter::Update() {
  if (!missCenter) return;
  if (auto* body = GetComponent<Rigidbody>()) body->set_centerOfMass(missCenter->localPosition());
}

}  // namespace tiptoe
