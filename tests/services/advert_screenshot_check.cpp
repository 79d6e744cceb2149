// Checks a 540 x 960 screenshot of the try-out adverts for what must be on it (not pixel for
// pixel). "rewarded": the full-window advert covers the game, with its gold "ADVERT" tag at the top
// left and the grey close button at the top right. "banner": the game shows, with the gold strip
// across the bottom and its dark tag at the left end. "no-banner": neither the strip nor an advert.
#include <cstdio>
#include <cstring>
#include <vector>

#include "tests/support/screenshot.h"

namespace {

using tiptoe::testing::Rgb;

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
  tiptoe::testing::Screenshot shot;
  if (const int status = tiptoe::testing::LoadScreenshot("advert_screenshot_check", argv[2], shot)) return status;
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
    const int n = shot.Count(e.x0, e.y0, e.x1, e.y1, e.colour, e.tolerance);
    if (n < e.atLeast || n > e.atMost) {
      std::fprintf(stderr, "%s: %d matching pixels, expected %d to %d\n", e.what, n, e.atLeast, e.atMost);
      ++failures;
    }
  }
  if (failures == 0) std::printf("%s screenshot holds everything expected\n", argv[1]);
  return failures == 0 ? 0 : 1;
}
