// Checks a 540 x 960 screenshot of the try-out adverts for what must be on it (not pixel for
// pixel). "rewarded": the full-window advert covers the game, with its gold "ADVERT" tag at the top
// left and the grey close button at the top right. "banner": the game shows, with the gold strip
// across the bottom and its dark tag at the left end. "no-banner": neither the strip nor an advert.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

namespace {

struct Rgb {
  int r, g, b;
};

struct Expectation {
  const char* what;
  int x0, y0, x1, y1;
  Rgb colour;
  int tolerance, atLeast, atMost;
};

constexpr Rgb kNight{0x1E, 0x26, 0x33};
constexpr Rgb kGold{0xF2, 0xC1, 0x4E};
constexpr Rgb kButton{0x6B, 0x77, 0x87};
constexpr Rgb kTagDark{0x20, 0x24, 0x2B};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 || (std::strcmp(argv[1], "rewarded") != 0 && std::strcmp(argv[1], "banner") != 0 &&
                    std::strcmp(argv[1], "no-banner") != 0)) {
    std::fprintf(stderr, "usage: advert_screenshot_check rewarded|banner|no-banner FILE.png\n");
    return 2;
  }
  int w = 0, h = 0, channels = 0;
  unsigned char* pixels = stbi_load(argv[2], &w, &h, &channels, 3);
  if (!pixels) {
    std::fprintf(stderr, "advert_screenshot_check: cannot read %s\n", argv[2]);
    return 2;
  }
  if (w != 540 || h != 960) {
    std::fprintf(stderr, "advert_screenshot_check: expected 540x960, got %dx%d\n", w, h);
    stbi_image_free(pixels);
    return 1;
  }
  auto count = [&](const Expectation& e) {
    int n = 0;
    for (int y = e.y0; y < e.y1; ++y)
      for (int x = e.x0; x < e.x1; ++x) {
        const unsigned char* p =
            pixels + (static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 3;
        n += std::abs(p[0] - e.colour.r) <= e.tolerance && std::abs(p[1] - e.colour.g) <= e.tolerance &&
             std::abs(p[2] - e.colour.b) <= e.tolerance;
      }
    return n;
  };
  const bool rewarded = std::strcmp(argv[1], "rewarded") == 0;
  std::vector<Expectation> expectations;
  if (rewarded) {
    expectations = {
        {"the advert's night colour over most of the window", 0, 0, 540, 960, kNight, 10, 540 * 960 / 2, 540 * 960},
        {"the gold advert tag at the top left", 20, 25, 140, 65, kGold, 12, 2500, 4800},
        {"the grey close button at the top right", 425, 25, 525, 65, kButton, 12, 2000, 4000},
    };
  } else if (std::strcmp(argv[1], "no-banner") == 0) {
    expectations = {
        {"no gold strip across the bottom", 120, 890, 540, 960, kGold, 12, 0, 500},
        {"no advert covering the window", 0, 0, 540, 880, kNight, 10, 0, 540 * 880 / 4},
    };
  } else {
    expectations = {
        {"the gold strip across the bottom", 120, 890, 540, 960, kGold, 12, 15000, 420 * 70},
        {"the strip's dark tag at its left end", 15, 905, 95, 940, kTagDark, 12, 1500, 80 * 35},
        {"no advert covering the window", 0, 0, 540, 880, kNight, 10, 0, 540 * 880 / 4},
    };
  }
  int failures = 0;
  for (const Expectation& e : expectations) {
    const int n = count(e);
    if (n < e.atLeast || n > e.atMost) {
      std::fprintf(stderr, "%s: %d matching pixels, expected %d to %d\n", e.what, n, e.atLeast, e.atMost);
      ++failures;
    }
  }
  stbi_image_free(pixels);
  if (failures == 0) std::printf("%s screenshot holds everything expected\n", argv[1]);
  return failures == 0 ? 0 : 1;
}
