// Checks a 540 x 960 screenshot of a level at its play view for what a player must see, not pixel for
// pixel: the guards' uniform, the spy's hat and coat together in one small square, the
// translucent vision fans over the floor, and the contact shadows: the floor darker just under the
// spy and under each guard. The colours come from the game's own materials and the guard prefab, and a
// lit surface is matched as its colour scaled by any plausible light level, so shading and the software renderer do not
// matter. Exit status 0 when all are there.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/screenshot.h"

namespace {

using Json = nlohmann::json;

struct Rgb {
  double r = 0, g = 0, b = 0;
};
Rgb operator*(Rgb c, double k) { return {c.r * k, c.g * k, c.b * k}; }
Rgb operator+(Rgb a, Rgb b) { return {a.r + b.r, a.g + b.g, a.b + b.b}; }
Rgb operator-(Rgb a, Rgb b) { return {a.r - b.r, a.g - b.g, a.b - b.b}; }
double Dot(Rgb a, Rgb b) { return a.r * b.r + a.g * b.g + a.b * b.b; }
double MaxAbs(Rgb c) { return std::max({std::abs(c.r), std::abs(c.g), std::abs(c.b)}); }

// Light levels a lit face can show: shadowed sides down to 0.4, lit tops up to 1.5.
constexpr double kDarkest = 0.4, kBrightest = 1.5;

std::optional<Json> ReadJson(const std::string& path) {
  std::ifstream in(path);
  if (!in) return std::nullopt;
  std::stringstream text;
  text << in.rdbuf();
  Json doc = Json::parse(text.str(), nullptr, false);
  if (doc.is_discarded()) return std::nullopt;
  return doc;
}

// "#RRGGBB" or [r, g, b(, a)] in 0..1, as materials and fields write colours; 0..255 out.
std::optional<Rgb> ParseColour(const Json& v, double* alpha = nullptr) {
  if (v.is_string()) {
    const std::string s = v.get<std::string>();
    if (s.size() != 7 || s[0] != '#') return std::nullopt;
    auto hex = [&](size_t at) { return std::stoi(s.substr(at, 2), nullptr, 16); };
    if (alpha) *alpha = 1;
    return Rgb{double(hex(1)), double(hex(3)), double(hex(5))};
  }
  if (v.is_array() && v.size() >= 3) {
    if (alpha) *alpha = v.size() > 3 ? v[3].get<double>() : 1.0;
    return Rgb{v[0].get<double>() * 255, v[1].get<double>() * 255, v[2].get<double>() * 255};
  }
  return std::nullopt;
}

std::optional<Rgb> MaterialColour(const std::string& resources, const std::string& name) {
  auto doc = ReadJson(resources + "/Materials/" + name + ".json");
  if (!doc || !doc->contains("color")) return std::nullopt;
  return ParseColour((*doc)["color"]);
}

// The colour the guard prefab gives its vision sector.
const Json* FindSectorColour(const Json& node) {
  if (node.is_object()) {
    if (node.value("type", "") == "DrawSectorSolid" && node.contains("fields") && node["fields"].contains("Color"))
      return &node["fields"]["Color"];
    for (const auto& [key, child] : node.items())
      if (const Json* found = FindSectorColour(child)) return found;
  } else if (node.is_array()) {
    for (const Json& child : node)
      if (const Json* found = FindSectorColour(child)) return found;
  }
  return nullptr;
}

// A lit surface of colour `base`: the pixel is `base` at some light level, within `tolerance`.
bool LitAs(Rgb pixel, Rgb base, double tolerance) {
  const double k = Dot(pixel, base) / Dot(base, base);
  return k >= kDarkest && k <= kBrightest && MaxAbs(pixel - base * k) <= tolerance;
}

// A translucent `over` (alpha `a`) blended onto the lit `under`.
bool BlendedOver(Rgb pixel, Rgb over, double a, Rgb under, double tolerance) {
  const Rgb rest = pixel - over * a;
  const Rgb floor = under * (1 - a);
  const double k = Dot(rest, floor) / Dot(floor, floor);
  return k >= kDarkest && k <= kBrightest && MaxAbs(pixel - (over * a + floor * k)) <= tolerance;
}

// How bright a pixel showing `base` at some light level is against `base` (1: as bright), or a
// negative number when the pixel does not show it.
double LightLevel(Rgb pixel, Rgb base, double tolerance) {
  const double k = Dot(pixel, base) / Dot(base, base);
  return k >= kDarkest && k <= kBrightest && MaxAbs(pixel - base * k) <= tolerance ? k : -1;
}

struct Box {
  int x0, y0, x1, y1;
};

// The guards on screen: groups of uniform pixels, joined across the small gaps a belt or an arm
// leaves, as boxes. Groups too small to be a figure (a stray pixel of a similar blue) are dropped.
std::vector<Box> Figures(const std::vector<uint8_t>& mask, int w, int h, int minPixels) {
  constexpr int kCell = 6;
  const int cw = (w + kCell - 1) / kCell, ch = (h + kCell - 1) / kCell;
  std::vector<int> cells(static_cast<size_t>(cw) * static_cast<size_t>(ch), 0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (mask[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)])
        ++cells[static_cast<size_t>(y / kCell) * static_cast<size_t>(cw) + static_cast<size_t>(x / kCell)];
  std::vector<Box> boxes;
  std::vector<bool> seen(cells.size(), false);
  for (size_t start = 0; start < cells.size(); ++start) {
    if (!cells[start] || seen[start]) continue;
    Box box{w, h, 0, 0};
    int pixels = 0;
    std::vector<size_t> stack{start};
    seen[start] = true;
    while (!stack.empty()) {
      const size_t at = stack.back();
      stack.pop_back();
      const int cx = static_cast<int>(at % static_cast<size_t>(cw)),
                cy = static_cast<int>(at / static_cast<size_t>(cw));
      pixels += cells[at];
      box = {std::min(box.x0, cx * kCell), std::min(box.y0, cy * kCell), std::max(box.x1, (cx + 1) * kCell),
             std::max(box.y1, (cy + 1) * kCell)};
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
          const int nx = cx + dx, ny = cy + dy;
          if (nx < 0 || ny < 0 || nx >= cw || ny >= ch) continue;
          const size_t next = static_cast<size_t>(ny) * static_cast<size_t>(cw) + static_cast<size_t>(nx);
          if (cells[next] && !seen[next]) seen[next] = true, stack.push_back(next);
        }
    }
    if (pixels >= minPixels) boxes.push_back(box);
  }
  return boxes;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: level_screenshot_check FILE.png RESOURCES\n");
    return 2;
  }
  const std::string resources = argv[2];
  auto uniform = MaterialColour(resources, "GuardUniform");
  auto coat = MaterialColour(resources, "SpyCoat");
  auto hat = MaterialColour(resources, "SpyHat");
  auto floor = MaterialColour(resources, "Floor");
  auto guard = ReadJson(resources + "/Prefabs/Guard.json");
  const Json* sectorField = guard ? FindSectorColour(*guard) : nullptr;
  double fanAlpha = 0;
  std::optional<Rgb> fan = sectorField ? ParseColour(*sectorField, &fanAlpha) : std::nullopt;
  if (!uniform || !coat || !hat || !floor || !fan) {
    std::fprintf(stderr,
                 "level_screenshot_check: cannot read the colours from %s (Materials/GuardUniform, SpyCoat, "
                 "SpyHat, Floor; Prefabs/Guard's DrawSectorSolid Color)\n",
                 resources.c_str());
    return 2;
  }

  tiptoe::testing::Screenshot shot;
  if (const int status = tiptoe::testing::LoadScreenshot("level_screenshot_check", argv[1], shot)) return status;
  const int w = shot.width(), h = shot.height();
  struct Expectation {
    const char* what;
    int atLeast;
    int found = 0;
    // Counts for the building as the play view frames it, clear of the item cards' strip.
  } expectations[] = {{"the guards' uniform", 150},
                      {"the spy's hat", 200},
                      {"the spy's coat beside its hat", 250},
                      {"the vision fans over the floor", 3000}};
  // A door's brown is close to the hat's and stacked fans blend towards a tan close to the coat's,
  // so the spy is the one small square holding both: the best window of kSpySize pixels decides.
  constexpr int kSpySize = 64;
  const size_t stride = static_cast<size_t>(w) + 1;
  std::vector<int> hats(stride * (static_cast<size_t>(h) + 1)), coats(hats.size());
  auto sum = [&](const std::vector<int>& table, int x0, int y0, int x1, int y1) {
    auto v = [&](int x, int y) { return table[static_cast<size_t>(y) * stride + static_cast<size_t>(x)]; };
    return v(x1, y1) - v(x0, y1) - v(x1, y0) + v(x0, y0);
  };
  // For the shadows: the open floor as this frame shows it (its commonest colour among the
  // floor-like pixels; the light's tint makes it no plain multiple of the material's colour), and
  // the uniform's pixels.
  std::map<int, int> floorColours;
  std::vector<uint8_t> uniformMask(static_cast<size_t>(w) * static_cast<size_t>(h));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const tiptoe::testing::Rgb p = shot.At(x, y);
      const Rgb pixel{double(p.r), double(p.g), double(p.b)};
      if (LightLevel(pixel, *floor, 20) > 0) ++floorColours[(p.r << 16) | (p.g << 8) | p.b];
      uniformMask[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)] = LitAs(pixel, *uniform, 8);
    }
  Rgb openFloor{};
  int openFloorCount = 0;
  for (const auto& [packed, count] : floorColours)
    if (count > openFloorCount)
      openFloorCount = count, openFloor = {double(packed >> 16), double((packed >> 8) & 255), double(packed & 255)};
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const tiptoe::testing::Rgb p = shot.At(x, y);
      const Rgb pixel{double(p.r), double(p.g), double(p.b)};
      expectations[0].found += LitAs(pixel, *uniform, 8);
      expectations[3].found += BlendedOver(pixel, *fan, fanAlpha, *floor, 10);
      const size_t at = static_cast<size_t>(y + 1) * stride + static_cast<size_t>(x + 1);
      const size_t up = at - stride;
      hats[at] = LitAs(pixel, *hat, 7) + hats[at - 1] + hats[up] - hats[up - 1];
      coats[at] = LitAs(pixel, *coat, 7) + coats[at - 1] + coats[up] - coats[up - 1];
    }
  double best = -1;
  int bestX = -1, bestY = -1;
  for (int y = 0; y + kSpySize <= h; y += 4)
    for (int x = 0; x + kSpySize <= w; x += 4) {
      const int hatCount = sum(hats, x, y, x + kSpySize, y + kSpySize);
      const int coatCount = sum(coats, x, y, x + kSpySize, y + kSpySize);
      const double score =
          std::min(double(hatCount) / expectations[1].atLeast, double(coatCount) / expectations[2].atLeast);
      if (score > best)
        best = score, expectations[1].found = hatCount, expectations[2].found = coatCount, bestX = x, bestY = y;
    }
  int failures = 0;
  // Under each figure the floor is the open floor darkened a good deal: more than the faint
  // darkening at the feet of walls, and as no shading of a flat floor makes it.
  auto shadowUnder = [&](Box feet) {
    int shadowed = 0, floorSeen = 0;
    for (int y = std::max(feet.y0, 0); y < std::min(feet.y1, h); ++y)
      for (int x = std::max(feet.x0, 0); x < std::min(feet.x1, w); ++x) {
        const tiptoe::testing::Rgb p = shot.At(x, y);
        const Rgb pixel{double(p.r), double(p.g), double(p.b)};
        // The floor itself, or the floor seen through a guard's own fan, which starts at its feet.
        double k = LightLevel(pixel, openFloor, 8);
        if (k <= 0) k = LightLevel(pixel - *fan * fanAlpha, openFloor * (1 - fanAlpha), 10);
        if (k <= 0 || k > 1.05) continue;
        ++floorSeen;
        shadowed += k <= 0.74;
      }
    return std::pair{shadowed, floorSeen};
  };
  // Without shadows the spy's own shading gives some twenty such pixels; a shadow gives a hundred and more.
  constexpr int kShadowPixels = 60;
  struct Grounded {
    std::string what;
    std::pair<int, int> counts;
  };
  std::vector<Grounded> grounded;
  if (bestX >= 0)
    grounded.push_back({"the spy", shadowUnder({bestX - 12, bestY + kSpySize / 4, bestX + kSpySize + 12,
                                                bestY + kSpySize + kSpySize / 2})});
  for (const Box& g : Figures(uniformMask, w, h, 40)) {
    auto counts = shadowUnder({g.x0 - 14, g.y1 - 12, g.x1 + 14, g.y1 + 18});
    // A guard standing on something else than the floor (a plate, the stairs) casts on that.
    if (counts.second < 40) continue;
    grounded.push_back({"the guard at " + std::to_string((g.x0 + g.x1) / 2) + "," + std::to_string(g.y1), counts});
  }
  for (const Grounded& g : grounded) {
    const bool ok = g.counts.first >= kShadowPixels;
    std::fprintf(ok ? stdout : stderr, "%s shadow under %s: %d darkened floor pixels of %d, at least %d expected\n",
                 ok ? "found" : "missing", g.what.c_str(), g.counts.first, g.counts.second, kShadowPixels);
    failures += !ok;
  }
  for (const auto& e : expectations) {
    const bool ok = e.found >= e.atLeast;
    std::fprintf(ok ? stdout : stderr, "%s %s: %d matching pixels, at least %d expected\n", ok ? "found" : "missing",
                 e.what, e.found, e.atLeast);
    failures += !ok;
  }
  if (failures == 0) std::puts("screenshot holds everything expected");
  return failures == 0 ? 0 : 1;
}
