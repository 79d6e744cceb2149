// Checks a 540 x 960 screenshot of a level at its play view for what a player must see, not pixel for
// pixel: the guards' uniform, the spy's hat and coat together in one small square, and the
// translucent vision fans over the floor. The colours come from the game's own materials and the guard prefab, and a
// lit surface is matched as its colour scaled by any plausible light level, so shading and the software renderer do not
// matter. Exit status 0 when all are there.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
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
  for (int y = 0; y + kSpySize <= h; y += 4)
    for (int x = 0; x + kSpySize <= w; x += 4) {
      const int hatCount = sum(hats, x, y, x + kSpySize, y + kSpySize);
      const int coatCount = sum(coats, x, y, x + kSpySize, y + kSpySize);
      const double score =
          std::min(double(hatCount) / expectations[1].atLeast, double(coatCount) / expectations[2].atLeast);
      if (score > best) best = score, expectations[1].found = hatCount, expectations[2].found = coatCount;
    }
  int failures = 0;
  for (const auto& e : expectations) {
    const bool ok = e.found >= e.atLeast;
    std::fprintf(ok ? stdout : stderr, "%s %s: %d matching pixels, at least %d expected\n", ok ? "found" : "missing",
                 e.what, e.found, e.atLeast);
    failures += !ok;
  }
  if (failures == 0) std::puts("screenshot holds everything expected");
  return failures == 0 ? 0 : 1;
}
