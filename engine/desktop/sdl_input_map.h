#pragma once
// SDL's names for keys and controller parts, in the game's terms.
#include <SDL.h>

#include "engine/input/input.h"
#include "engine/input/key_code.h"

namespace tiptoe {

// KeyCode::None for keys the game has no name for.
KeyCode KeyFromSdl(SDL_Keycode key);
// False for controller buttons the game has no name for.
bool GamepadButtonFromSdl(Uint8 button, GamepadButton& out);
// False for axes the game has no name for. `value` is scaled to -1..1 (sticks, up and right
// positive) or 0..1 (triggers).
bool GamepadAxisFromSdl(Uint8 axis, Sint16 raw, GamepadAxis& out, float& value);

}  // namespace tiptoe
