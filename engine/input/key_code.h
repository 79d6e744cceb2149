/*
 * Defines the game's own key numbering and the text name of each key. The numbers serve as array
 * indices in InputState and as targets for offset arithmetic in KeyFromSdl, so the order of the
 * enumerators matters as well as their names. A new key needs an enumerator, a name in the table
 * at the end and a mapping from SDL.
 */
#pragma once
// Keyboard keys by what is printed on them (US layout), as the game and replay files name them.
#include "engine/core/enum_names.h"

namespace tiptoe {

// None must stay first and Count last: InputState accepts only keys strictly between them and
// sizes its key array by Count.
enum class KeyCode {
  None,
  // Letters must stay contiguous and alphabetical, since KeyFromSdl adds the distance from SDLK_a
  // to A.
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  // Digits follow the same rule from 0: with Alpha0 at 27, SDLK_5 lands on 27 + 5 = 32, which is
  // Alpha5.
  Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
  UpArrow, DownArrow, LeftArrow, RightArrow,
  Space, Return, Escape, Backspace, Tab, Delete,
  LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
  // Also reached by offset, so nothing may be put between F1 and F12: SDLK_F5 is F1 plus 4.
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Count  // number of keys; not a key
};

}  // namespace tiptoe

// Stands outside the namespace, hence the full qualification. Each enumerator except Count has an
// entry, None included, and each text equals its enumerator. Renaming a text changes what replay
// files must contain.
TIPTOE_ENUM_NAMES(tiptoe::KeyCode, {tiptoe::KeyCode::None, "None"}, {tiptoe::KeyCode::A, "A"},
                  {tiptoe::KeyCode::B, "B"}, {tiptoe::KeyCode::C, "C"}, {tiptoe::KeyCode::D, "D"},
                  {tiptoe::KeyCode::E, "E"}, {tiptoe::KeyCode::F, "F"}, {tiptoe::KeyCode::G, "G"},
                  {tiptoe::KeyCode::H, "H"}, {tiptoe::KeyCode::I, "I"}, {tiptoe::KeyCode::J, "J"},
                  {tiptoe::KeyCode::K, "K"}, {tiptoe::KeyCode::L, "L"}, {tiptoe::KeyCode::M, "M"},
                  {tiptoe::KeyCode::N, "N"}, {tiptoe::KeyCode::O, "O"}, {tiptoe::KeyCode::P, "P"},
                  {tiptoe::KeyCode::Q, "Q"}, {tiptoe::KeyCode::R, "R"}, {tiptoe::KeyCode::S, "S"},
                  {tiptoe::KeyCode::T, "T"}, {tiptoe::KeyCode::U, "U"}, {tiptoe::KeyCode::V, "V"},
                  {tiptoe::KeyCode::W, "W"}, {tiptoe::KeyCode::X, "X"}, {tiptoe::KeyCode::Y, "Y"},
                  {tiptoe::KeyCode::Z, "Z"}, {tiptoe::KeyCode::Alpha0, "Alpha0"},
                  {tiptoe::KeyCode::Alpha1, "Alpha1"}, {tiptoe::KeyCode::Alpha2, "Alpha2"},
                  {tiptoe::KeyCode::Alpha3, "Alpha3"}, {tiptoe::KeyCode::Alpha4, "Alpha4"},
                  {tiptoe::KeyCode::Alpha5, "Alpha5"}, {tiptoe::KeyCode::Alpha6, "Alpha6"},
                  {tiptoe::KeyCode::Alpha7, "Alpha7"}, {tiptoe::KeyCode::Alpha8, "Alpha8"},
                  {tiptoe::KeyCode::Alpha9, "Alpha9"}, {tiptoe::KeyCode::UpArrow, "UpArrow"},
                  {tiptoe::KeyCode::DownArrow, "DownArrow"}, {tiptoe::KeyCode::LeftArrow, "LeftArrow"},
                  {tiptoe::KeyCode::RightArrow, "RightArrow"}, {tiptoe::KeyCode::Space, "Space"},
                  {tiptoe::KeyCode::Return, "Return"}, {tiptoe::KeyCode::Escape, "Escape"},
                  {tiptoe::KeyCode::Backspace, "Backspace"}, {tiptoe::KeyCode::Tab, "Tab"},
                  {tiptoe::KeyCode::Delete, "Delete"}, {tiptoe::KeyCode::LeftShift, "LeftShift"},
                  {tiptoe::KeyCode::RightShift, "RightShift"}, {tiptoe::KeyCode::LeftControl, "LeftControl"},
                  {tiptoe::KeyCode::RightControl, "RightControl"}, {tiptoe::KeyCode::LeftAlt, "LeftAlt"},
                  {tiptoe::KeyCode::RightAlt, "RightAlt"}, {tiptoe::KeyCode::F1, "F1"},
                  {tiptoe::KeyCode::F2, "F2"}, {tiptoe::KeyCode::F3, "F3"}, {tiptoe::KeyCode::F4, "F4"},
                  {tiptoe::KeyCode::F5, "F5"}, {tiptoe::KeyCode::F6, "F6"}, {tiptoe::KeyCode::F7, "F7"},
                  {tiptoe::KeyCode::F8, "F8"}, {tiptoe::KeyCode::F9, "F9"}, {tiptoe::KeyCode::F10, "F10"},
                  {tiptoe::KeyCode::F11, "F11"}, {tiptoe::KeyCode::F12, "F12"});
