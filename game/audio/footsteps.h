#pragma once
// Paces footsteps to the distance walked, so that a slow spy steps slowly and a fast one quickly.
namespace tiptoe {

class Footsteps {
 public:
  static constexpr float kStride = 0.5f;    // world units between two steps
  static constexpr float kMinSpeed = 0.2f;  // below this the spy stands still

  // Advances by a frame at `speed` (units per second); true when a foot lands in it. The first
  // step after standing comes a little after the spy sets off.
  bool Advance(float speed, float seconds);

 private:
  float walked_ = kStride * 0.6f;
};

}  // namespace tiptoe
