/*
 * Reads an image through stb_image into a buffer the object owns and measures colours in it. At
 * and Count index that buffer directly, so they need a successful Load first and coordinates
 * inside the image. LoadScreenshot turns a failed read or a wrong size into an exit status.
 */
#include "tests/support/screenshot.h"

#include <cstdio>
#include <cstdlib>

#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

namespace tiptoe::testing {

Screenshot::~Screenshot() {
  if (pixels_) stbi_image_free(pixels_);
}

bool Screenshot::Load(const std::string& path, std::string* error) {
  if (pixels_) stbi_image_free(pixels_);
  int channels = 0;
  // Asking for 3 channels makes stb_image convert whatever the file holds, which the stride of 3
  // in At depends on.
  pixels_ = stbi_load(path.c_str(), &width_, &height_, &channels, 3);
  if (pixels_) return true;
  width_ = height_ = 0;
  if (error) *error = "cannot read " + path;
  return false;
}

Rgb Screenshot::At(int x, int y) const {
  // Rows lie one after another without padding: at width 540, pixel (2, 1) starts at byte (540 +
  // 2) * 3 = 1626.
  const unsigned char* p =
      pixels_ + (static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 3;
  return {p[0], p[1], p[2]};
}

int Screenshot::Count(int x0, int y0, int x1, int y1, Rgb colour, int tolerance) const {
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const Rgb p = At(x, y);
      n += std::abs(p.r - colour.r) <= tolerance && std::abs(p.g - colour.g) <= tolerance &&
           std::abs(p.b - colour.b) <= tolerance;
    }
  return n;
}

int LoadScreenshot(const char* program, const std::string& path, Screenshot& shot, int width, int height) {
  std::string error;
  if (!shot.Load(path, &error)) {
    std::fprintf(stderr, "%s: %s\n", program, error.c_str());
    return 2;
  }
  if (shot.width() != width || shot.height() != height) {
    std::fprintf(stderr, "%s: expected %dx%d, got %dx%d\n", program, width, height, shot.width(), shot.height());
    return 1;
  }
  return 0;
}

}  // namespace tiptoe::testing
