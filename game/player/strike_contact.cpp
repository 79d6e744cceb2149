/*
 * Defines the abstract base of gripping traps, with nothing to bind.
 */
#include "game/player/strike_contact.h"

namespace tiptoe {

TIPTOE_DEFINE_ABSTRACT_COMPONENT(StrikeContact) {}

}  // namespace tiptoe
