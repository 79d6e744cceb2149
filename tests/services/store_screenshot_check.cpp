// Checks a 540 x 960 screenshot of level 1's start screen around the remove-ads purchase for what
// must be there (not pixel for pixel). "sheet": the store's purchase sheet covers the screen, with
// its night-blue header, its light card, the grey cancel and the green confirm button. "no-sheet":
// the sheet is gone and the remove-ads button is hidden, while the free-gold button beside it stays.
// "tip": as "no-sheet", with the dark tip panel across the middle of the screen.
#include <cstdio>
#include <string>
#include <vector>

#include "tests/support/screenshot.h"

namespace {

using tiptoe::testing::Rgb;

struct Expectation {
  const char* what;
  int x0, y0, x1, y1;
  Rgb colour;
  int tolerance;
  double atLeast, atMost;  // share of the area's pixels
};

// The colours of the store sheet, the hub's buttons and the tip panel over the light floor.
constexpr Rgb kNight{0x1E, 0x26, 0x33};
constexpr Rgb kCard{0xF4, 0xF1, 0xEA};
constexpr Rgb kConfirm{0x3C, 0x9D, 0x5D};
constexpr Rgb kButton{0x6B, 0x77, 0x87};
constexpr Rgb kFreeGold{0xC9, 0x96, 0x2E};
constexpr Rgb kTip{0x36, 0x3C, 0x46};

std::vector<Expectation> For(const std::string& mode) {
  // The card is as light as the floor: the sheet is told by its header and its confirm button.
  const Expectation noHeader{"the sheet's header", 40, 222, 500, 285, kNight, 14, 0, 0.05};
  const Expectation noConfirm{"the confirm button", 290, 632, 470, 700, kConfirm, 14, 0, 0.02};
  const Expectation noRemoveAds{"the remove-ads button", 200, 848, 340, 892, kButton, 14, 0, 0.05};
  const Expectation freeGold{"the free-gold button", 35, 848, 175, 892, kFreeGold, 40, 0.5, 1};
  if (mode == "sheet")
    return {{"the sheet's header", 40, 222, 500, 285, kNight, 14, 0.8, 1},
            {"the sheet's card", 40, 300, 500, 600, kCard, 12, 0.6, 1},
            {"the cancel button", 70, 632, 250, 700, kButton, 14, 0.6, 1},
            {"the confirm button", 290, 632, 470, 700, kConfirm, 14, 0.6, 1}};
  if (mode == "no-sheet") return {noHeader, noConfirm, noRemoveAds, freeGold};
  if (mode == "tip")
    return {noHeader, noConfirm, noRemoveAds, freeGold, {"the tip panel", 60, 450, 130, 510, kTip, 30, 0.8, 1}};
  return {};
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<Expectation> expectations = argc == 3 ? For(argv[1]) : std::vector<Expectation>{};
  if (expectations.empty()) {
    std::fprintf(stderr, "usage: store_screenshot_check sheet|no-sheet|tip FILE.png\n");
    return 2;
  }
  tiptoe::testing::Screenshot shot;
  if (const int status = tiptoe::testing::LoadScreenshot("store_screenshot_check", argv[2], shot)) return status;
  int failures = 0;
  for (const Expectation& e : expectations) {
    const int n = shot.Count(e.x0, e.y0, e.x1, e.y1, e.colour, e.tolerance);
    const double share = static_cast<double>(n) / ((e.x1 - e.x0) * (e.y1 - e.y0));
    const bool ok = share >= e.atLeast && share <= e.atMost;
    std::printf("%s %s: %.0f%% of its area (expected %.0f%% to %.0f%%)\n", ok ? "ok  " : "FAIL", e.what, share * 100,
                e.atLeast * 100, e.atMost * 100);
    failures += !ok;
  }
  return failures == 0 ? 0 : 1;
}
