/*
 * Checks the translation of SDL keys, sticks and buttons into engine values, and the parsing of
 * the window size option. The mapping functions for axes and buttons return whether the input is
 * known and write the result through reference arguments.
 */
#include <gtest/gtest.h>

#include "engine/desktop/front_end.h"
#include "engine/desktop/sdl_input_map.h"

namespace tiptoe {
namespace {

// Two SDL keys may share one engine key, as with Escape; Caps Lock has no counterpart and gives
// None.
TEST(SdlInputMap, KeysByWhatIsPrintedOnThem) {
  struct Case {
    SDL_Keycode sdl;
    KeyCode key;
  } cases[] = {
      {SDLK_a, KeyCode::A},
      {SDLK_w, KeyCode::W},
      {SDLK_z, KeyCode::Z},
      {SDLK_0, KeyCode::Alpha0},
      {SDLK_9, KeyCode::Alpha9},
      {SDLK_UP, KeyCode::UpArrow},
      {SDLK_LEFT, KeyCode::LeftArrow},
      {SDLK_ESCAPE, KeyCode::Escape},
      {SDLK_AC_BACK, KeyCode::Escape},
      {SDLK_RETURN, KeyCode::Return},
      {SDLK_F11, KeyCode::F11},
      {SDLK_RSHIFT, KeyCode::RightShift},
      {SDLK_CAPSLOCK, KeyCode::None},
  };
  for (const Case& c : cases) EXPECT_EQ(KeyFromSdl(c.sdl), c.key) << SDL_GetKeyName(c.sdl);
}

TEST(SdlInputMap, ControllerSticksGrowUpwardsAndTriggersStayPositive) {
  GamepadAxis axis;
  float v = 0;
  // SDL's stick y grows downwards, so the sign is flipped; both -32768 and 32767 must reach
  // exactly 1.
  ASSERT_TRUE(GamepadAxisFromSdl(SDL_CONTROLLER_AXIS_LEFTY, -32768, axis, v));
  EXPECT_EQ(axis, GamepadAxis::LeftY);
  EXPECT_FLOAT_EQ(v, 1.0f);  // pushed away: up
  ASSERT_TRUE(GamepadAxisFromSdl(SDL_CONTROLLER_AXIS_LEFTX, 32767, axis, v));
  EXPECT_FLOAT_EQ(v, 1.0f);
  ASSERT_TRUE(GamepadAxisFromSdl(SDL_CONTROLLER_AXIS_TRIGGERLEFT, -100, axis, v));
  EXPECT_EQ(v, 0.0f);
  GamepadButton b;
  ASSERT_TRUE(GamepadButtonFromSdl(SDL_CONTROLLER_BUTTON_A, b));
  EXPECT_EQ(b, GamepadButton::South);
  EXPECT_FALSE(GamepadButtonFromSdl(SDL_CONTROLLER_BUTTON_GUIDE, b));
}

TEST(WindowSize, ParsesWidthByHeightAndRefusesTheRest) {
  int w = 0, h = 0;
  std::string error;
  ASSERT_TRUE(ParseWindowSize("720x1280", w, h, &error));
  EXPECT_EQ(w, 720);
  EXPECT_EQ(h, 1280);
  // "10x10" and "540x99999" are well formed but refused for their size.
  for (const char* bad :
       {"", "540", "x960", "540x", "540x960x2", "-540x960", "54ax960", "10x10", "540x99999", "540 x 960"}) {
    EXPECT_FALSE(ParseWindowSize(bad, w, h, &error)) << bad;
    EXPECT_NE(error.find("--size"), std::string::npos) << bad;
  }
  // Refused text leaves the outputs alone: "540x" must not store its 540 before failing.
  EXPECT_EQ(w, 720);
}

}  // namespace
}  // namespace tiptoe
