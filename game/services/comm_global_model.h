#pragma once
// Constants of the shell model. The game never makes a Comm_GlobalModel; only these are used.

namespace tiptoe {

struct Comm_GlobalModel {
  // The game version text sent with every analytics event.
  static constexpr const char* GAME_VERSION = "20200123_1";
  // Safe-area insets of notched phones, in points.
  static constexpr int IPHONEX_TOP = 44;
  static constexpr int IPHONEX_BUTTOM = 34;
};

}  // namespace tiptoe
