// Checks a 540 x 960 screenshot of the demo scene for what must be on it (not pixel for pixel):
// the button's colour where the button is, dark title letters in the title band, the red beam,
// the first pager page's colour and the floor's colour. Exit status 0 when all are there.
#include <cstdio>

#include "tests/support/screenshot.h"

using tiptoe::testing::Rgb;

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: screenshot_check FILE.png\n");
    return 2;
  }
  tiptoe::testing::Screenshot img;
  if (const int status = tiptoe::testing::LoadScreenshot("screenshot_check", argv[1], img)) return status;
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
    int n = img.Count(e.x0, e.y0, e.x1, e.y1, e.colour, e.tolerance);
    if (n < e.atLeast) {
      std::fprintf(stderr, "missing %s: %d matching pixels, expected at least %d\n", e.what, n, e.atLeast);
      ++failures;
    }
  }
  if (failures == 0) std::puts("screenshot holds everything expected");
  return failures == 0 ? 0 : 1;
}
