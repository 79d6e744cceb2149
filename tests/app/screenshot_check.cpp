// Checks a 540 x 960 screenshot of the demo scene for what must be on it (not pixel for pixel):
// the button's colour where the button is, dark title letters in the title band, the red beam,
// the first pager page's colour and the floor's colour. Exit status 0 when all are there.
#include <cstdio>
#include <cstdlib>

#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

namespace {

struct Rgb {
  int r, g, b;
};

struct Image {
  int w = 0, h = 0;
  unsigned char* pixels = nullptr;
  Rgb At(int x, int y) const {
    const unsigned char* p = pixels + (static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 3;
    return {p[0], p[1], p[2]};
  }
};

bool Near(Rgb a, Rgb b, int tolerance) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

// Counts the pixels of a colour inside a box.
int Count(const Image& img, int x0, int y0, int x1, int y1, Rgb colour, int tolerance) {
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) n += Near(img.At(x, y), colour, tolerance);
  return n;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: screenshot_check FILE.png\n");
    return 2;
  }
  Image img;
  int channels = 0;
  img.pixels = stbi_load(argv[1], &img.w, &img.h, &channels, 3);
  if (!img.pixels) {
    std::fprintf(stderr, "screenshot_check: cannot read %s\n", argv[1]);
    return 2;
  }
  if (img.w != 540 || img.h != 960) {
    std::fprintf(stderr, "screenshot_check: expected 540x960, got %dx%d\n", img.w, img.h);
    return 1;
  }
  struct Expectation {
    const char* what;
    int x0, y0, x1, y1;
    Rgb colour;
    int tolerance, atLeast;
  } expectations[] = {
      {"button colour under the click button", 70, 100, 100, 115, {0x5A, 0x7D, 0xA8}, 12, 300},
      {"dark title letters in the title band", 60, 25, 480, 65, {0x2F, 0x3B, 0x4A}, 40, 150},
      {"the red beam across the floor", 0, 250, 540, 350, {0xE8, 0x47, 0x3A}, 40, 300},
      {"the first page's colour in the pager", 60, 420, 480, 540, {245, 184, 158}, 14, 10000},
      {"the floor below the pager", 0, 600, 540, 720, {0xE8, 0xE1, 0xD5}, 30, 5000},
  };
  int failures = 0;
  for (const auto& e : expectations) {
    int n = Count(img, e.x0, e.y0, e.x1, e.y1, e.colour, e.tolerance);
    if (n < e.atLeast) {
      std::fprintf(stderr, "missing %s: %d matching pixels, expected at least %d\n", e.what, n, e.atLeast);
      ++failures;
    }
  }
  stbi_image_free(img.pixels);
  if (failures == 0) std::puts("screenshot holds everything expected");
  return failures == 0 ? 0 : 1;
}
