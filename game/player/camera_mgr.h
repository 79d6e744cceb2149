#pragma once
// The level camera. Its behaviour arrives with the spy's movement; the flag below is set by the
// game manager when back is pressed during play and read (and cleared) by the next scene's camera.

namespace tiptoe {

class CameraMgr {
 public:
  // The reloaded level's camera starts at its play pose and moves back to its title pose.
  static inline bool s_bReturnFlag = false;
};

}  // namespace tiptoe
