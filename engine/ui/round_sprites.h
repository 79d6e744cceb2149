#pragma once
// Round pictures drawn in code, white with soft edges so that an image's colour tints them: a
// filled disc and a ring. The joystick wears them when its scene gives it no pictures of its own.
#include <memory>

namespace tiptoe {

class Texture;

// A disc filling a square of `size` pixels.
std::shared_ptr<Texture> DiscSprite(int size);
// A ring filling a square of `size` pixels, `thickness` its band as a fraction of the radius, and
// the inside filled with `innerAlpha` (0: see-through).
std::shared_ptr<Texture> RingSprite(int size, float thickness, float innerAlpha);

}  // namespace tiptoe
