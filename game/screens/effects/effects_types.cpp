/*
 * Enters the screen effect components in the type registry. Nothing here registers itself at
 * start-up, so this function has to be called, and a further effect needs its header included
 * above and its own Add line.
 */
#include "game/screens/effects/effects_types.h"

#include "engine/core/type_info.h"
#include "game/screens/effects/coin_fly_effect.h"
#include "game/screens/effects/flash_effect.h"
#include "game/screens/effects/look_effects.h"
#include "game/screens/effects/popup_effect.h"
#include "game/screens/effects/pulse_effects.h"

namespace tiptoe {
void RegisterEffectsTypes() {
  TypeRegistry::Add<PopupEffect>();
  TypeRegistry::Add<ScaleEffect>();
  TypeRegistry::Add<ShowDelayEffect>();
  TypeRegistry::Add<BlinkEffect>();
  TypeRegistry::Add<DisableEffect>();
  TypeRegistry::Add<ScaleParticles>();
  TypeRegistry::Add<UIScaleMode>();
  TypeRegistry::Add<FlashEffect>();
  TypeRegistry::Add<CoinFlyEffect>();
}
}  // namespace tiptoe
