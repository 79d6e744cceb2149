/*
 * Fills a square white texture and sets each pixel's alpha from its distance to the centre; the
 * disc and the ring differ only in the coverage function they hand to Round.
 */
#include "engine/ui/round_sprites.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/render/texture.h"

namespace tiptoe {

namespace {

constexpr int kSmallest = 8;

// White pixels whose alpha is `coverage(distance from the centre in pixels, radius in pixels)`.
template <class Coverage>
std::shared_ptr<Texture> Round(int size, Coverage coverage) {
  size = std::clamp(size, kSmallest, Texture::kMaxSize);
  const float radius = static_cast<float>(size) * 0.5f;
  std::vector<uint8_t> rgba(static_cast<size_t>(size) * static_cast<size_t>(size) * 4, 255);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const float dx = static_cast<float>(x) + 0.5f - radius, dy = static_cast<float>(y) + 0.5f - radius;
      const float alpha = std::clamp(coverage(std::sqrt(dx * dx + dy * dy), radius), 0.0f, 1.0f);
      rgba[(static_cast<size_t>(y) * static_cast<size_t>(size) + static_cast<size_t>(x)) * 4 + 3] =
          static_cast<uint8_t>(std::lround(alpha * 255.0f));
    }
  auto texture = std::make_shared<Texture>();
  texture->SetPixels(size, size, std::move(rgba));
  return texture;
}

// 1 inside the edge at `edge`, 0 outside, blended over one pixel.
float Inside(float distance, float edge) { return edge - distance + 0.5f; }

}  // namespace

std::shared_ptr<Texture> DiscSprite(int size) {
  // For size 64 the edge is at 31: alpha is 1 up to 30.5 and 0 from 31.5, so the fade ends inside
  // the square.
  return Round(size, [](float d, float r) { return Inside(d, r - 1); });
}

std::shared_ptr<Texture> RingSprite(int size, float thickness, float innerAlpha) {
  thickness = std::clamp(thickness, 0.02f, 1.0f);
  innerAlpha = std::clamp(innerAlpha, 0.0f, 1.0f);
  return Round(size, [=](float d, float r) {
    const float outer = std::clamp(Inside(d, r - 1), 0.0f, 1.0f);
    // Size 64 and thickness 0.25 put the inner edge at 31 - 8 = 23; thickness 1 puts it at -1,
    // which makes the band 1 everywhere and the ring a plain disc.
    const float band = std::clamp(d - (r - 1 - thickness * r) + 0.5f, 0.0f, 1.0f);  // 1 beyond the band's inner edge
    return outer * (band + (1 - band) * innerAlpha);
  });
}

}  // namespace tiptoe
