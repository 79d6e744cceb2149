/*
 * Declares the contact shadow's two scene fields with a lower and upper limit each.
 */
#include "engine/render/contact_shadow.h"

#include "engine/core/codecs.h"

namespace tiptoe {

TIPTOE_DEFINE_COMPONENT(ContactShadow) {
  t.Field("radius", &ContactShadow::radius).Min(0.01f).Max(10.0f);
  t.Field("strength", &ContactShadow::strength).Min(0).Max(1);
}

}  // namespace tiptoe
