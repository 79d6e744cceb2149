/*
 * Translates SDL key, button and axis codes into the game's enums, keeping no state between calls.
 * Runs of keys that lie in the same order on both sides are mapped by offset; the rest go through
 * a switch. An unknown key gives KeyCode::None, which InputState ignores, whereas the two gamepad
 * functions return false and leave their output arguments untouched, so the result must be tested
 * before those are read.
 */
#include "engine/desktop/sdl_input_map.h"

#include <algorithm>

namespace tiptoe {

KeyCode KeyFromSdl(SDL_Keycode key) {
  // SDL's letter codes are the lower-case ASCII codes, so the distance from SDLK_a is also the
  // distance from KeyCode::A: SDLK_c is 2 further on and gives KeyCode::C.
  if (key >= SDLK_a && key <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
  if (key >= SDLK_0 && key <= SDLK_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (key - SDLK_0));
  // SDL numbers F1 to F12 without gaps; F13 and up lie elsewhere and end as None.
  if (key >= SDLK_F1 && key <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
  switch (key) {
    case SDLK_UP:
      return KeyCode::UpArrow;
    case SDLK_DOWN:
      return KeyCode::DownArrow;
    case SDLK_LEFT:
      return KeyCode::LeftArrow;
    case SDLK_RIGHT:
      return KeyCode::RightArrow;
    case SDLK_SPACE:
      return KeyCode::Space;
    // Both Enter keys share one KeyCode, so InputState holds them as one key: letting go of either
    // releases it.
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return KeyCode::Return;
    case SDLK_ESCAPE:
    // Android's back button arrives as SDLK_AC_BACK and acts as Escape.
    case SDLK_AC_BACK:
      return KeyCode::Escape;
    case SDLK_BACKSPACE:
      return KeyCode::Backspace;
    case SDLK_TAB:
      return KeyCode::Tab;
    case SDLK_DELETE:
      return KeyCode::Delete;
    case SDLK_LSHIFT:
      return KeyCode::LeftShift;
    case SDLK_RSHIFT:
      return KeyCode::RightShift;
    case SDLK_LCTRL:
      return KeyCode::LeftControl;
    case SDLK_RCTRL:
      return KeyCode::RightControl;
    case SDLK_LALT:
      return KeyCode::LeftAlt;
    case SDLK_RALT:
      return KeyCode::RightAlt;
    default:
      return KeyCode::None;
  }
}

bool GamepadButtonFromSdl(Uint8 button, GamepadButton& out) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
      out = GamepadButton::South;
      return true;
    case SDL_CONTROLLER_BUTTON_B:
      out = GamepadButton::East;
      return true;
    case SDL_CONTROLLER_BUTTON_X:
      out = GamepadButton::West;
      return true;
    case SDL_CONTROLLER_BUTTON_Y:
      out = GamepadButton::North;
      return true;
    case SDL_CONTROLLER_BUTTON_BACK:
      out = GamepadButton::Back;
      return true;
    case SDL_CONTROLLER_BUTTON_START:
      out = GamepadButton::Start;
      return true;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
      out = GamepadButton::LeftShoulder;
      return true;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
      out = GamepadButton::RightShoulder;
      return true;
    case SDL_CONTROLLER_BUTTON_LEFTSTICK:
      out = GamepadButton::LeftStick;
      return true;
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
      out = GamepadButton::RightStick;
      return true;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      out = GamepadButton::DPadUp;
      return true;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      out = GamepadButton::DPadDown;
      return true;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      out = GamepadButton::DPadLeft;
      return true;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      out = GamepadButton::DPadRight;
      return true;
    default:
      return false;
  }
}

bool GamepadAxisFromSdl(Uint8 axis, Sint16 raw, GamepadAxis& out, float& value) {
  // The negative end reaches one step further than the positive: -32768 / 32767 is slightly below
  // -1, hence the clamp. 16384 gives about 0.5.
  const float v = std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f);
  switch (axis) {
    case SDL_CONTROLLER_AXIS_LEFTX:
      out = GamepadAxis::LeftX, value = v;
      return true;
    // SDL's stick y grows downwards; the game's grows upwards.
    case SDL_CONTROLLER_AXIS_LEFTY:
      out = GamepadAxis::LeftY, value = -v;
      return true;
    case SDL_CONTROLLER_AXIS_RIGHTX:
      out = GamepadAxis::RightX, value = v;
      return true;
    case SDL_CONTROLLER_AXIS_RIGHTY:
      out = GamepadAxis::RightY, value = -v;
      return true;
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
      // A trigger rests at 0 and has no negative half, so a negative reading counts as not pulled.
      out = GamepadAxis::LeftTrigger, value = std::max(v, 0.0f);
      return true;
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
      out = GamepadAxis::RightTrigger, value = std::max(v, 0.0f);
      return true;
    default:
      return false;
  }
}

}  // namespace tiptoe
