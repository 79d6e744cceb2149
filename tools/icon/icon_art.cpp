/*
 * Draws an icon from the colours of six materials and encodes it as a PNG in memory.
 * ReadIconPalette collects the colours; DrawIcon takes several sample points per pixel, asks
 * Layers for each shape's signed distance there, and stacks the shapes that contain the point with
 * Over. The averaged result is straight-alpha RGBA, which EncodeIconPng must be given with the
 * same size. Bad sizes and failed encoding come back as empty results, while palette failures
 * return no value.
 */
#include "tools/icon/icon_art.h"

#include <stb_image_write.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/render/material.h"

namespace tiptoe {
namespace {

constexpr size_t kMaxMaterialFile = 64 * 1024;
constexpr int kMaxIconSize = 1024;

std::optional<Color> MaterialColor(const std::filesystem::path& resources, const std::string& name,
                                   std::string* error) {
  std::filesystem::path file = resources / "Materials" / (name + ".json");
  std::ifstream in(file, std::ios::binary);
  std::string text;
  if (in) {
    std::ostringstream bytes;
    bytes << in.rdbuf();
    text = bytes.str();
  }
  // An empty file passes this check and is left to Material::Parse.
  if (!in || text.size() > kMaxMaterialFile) {
    if (error) *error = file.string() + ": cannot read the material";
    return std::nullopt;
  }
  auto material = Material::Parse(text, file.string(), error);
  if (!material) return std::nullopt;
  return material->color();
}

// Signed distances in the icon's unit square (x right, y down): negative inside.
float Circle(float x, float y, float cx, float cy, float r) { return std::hypot(x - cx, y - cy) - r; }

float Ellipse(float x, float y, float cx, float cy, float rx, float ry) {
  // Good enough near the outline, which is all the coverage needs.
  float k = std::hypot((x - cx) / rx, (y - cy) / ry);
  // k is 1 on the outline, so the sign is exact and only the size is approximate; at the centre of
  // the 0.30 by 0.055 hat ellipse this gives -0.055.
  return (k - 1.0f) * std::min(rx, ry);
}

float RoundedBox(float x, float y, float left, float top, float right, float bottom, float radius) {
  float cx = (left + right) / 2, cy = (top + bottom) / 2;
  float hx = (right - left) / 2 - radius, hy = (bottom - top) / 2 - radius;
  float qx = std::fabs(x - cx) - hx, qy = std::fabs(y - cy) - hy;
  // Distance to a box shrunk by the radius, less the radius, which rounds the corners. The first
  // term counts outside that inner box, the second inside it: at the tile's centre, 0 - 0.28 -
  // 0.19 = -0.47, the way to the nearest edge.
  return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - radius;
}

// A sector from an apex, `half` radians either side of the direction `angle`.
float Sector(float x, float y, float ax, float ay, float angle, float half) {
  float dx = x - ax, dy = y - ay;
  float off = std::atan2(dy, dx) - angle;
  // Wraps the difference into -pi to pi, so that a direction just across the atan2 seam is not
  // taken for nearly a full turn away.
  off = std::atan2(std::sin(off), std::cos(off));
  float distance = std::hypot(dx, dy);
  // The angle past the edge times the distance approximates an arc length. The sign depends on the
  // angle alone, so the sector has no far end and relies on the clip in Layers.
  return (std::fabs(off) - half) * std::max(distance, 0.05f);
}

struct Layer {
  float distance;
  Color color;
};

// The tile's outline, inside which everything is drawn.
float Tile(float x, float y) { return RoundedBox(x, y, 0.03f, 0.03f, 0.97f, 0.97f, 0.19f); }

// Back to front; each shape is clipped to the tile.
std::array<Layer, 8> Layers(const IconPalette& p, float x, float y) {
  float tile = Tile(x, y);
  // The larger of two distances gives the intersection. Only the cone and the coat reach past the
  // tile; the other shapes lie wholly inside it and skip this.
  auto clip = [tile](float d) { return std::max(d, tile); };
  // On the dark tile the cone needs more strength than on a level's light floor to read.
  Color cone = p.cone;
  cone.a = std::min(1.0f, cone.a * 1.7f);
  Color band = p.glasses;
  return {{
      {tile, p.tile},
      {clip(Sector(x, y, 0.97f, 0.05f, 1.92f, 0.27f)), cone},
      {clip(Ellipse(x, y, 0.42f, 1.04f, 0.36f, 0.25f)), p.coat},
      {Circle(x, y, 0.42f, 0.60f, 0.19f), p.skin},
      {RoundedBox(x, y, 0.25f, 0.545f, 0.59f, 0.625f, 0.03f), p.glasses},
      {Ellipse(x, y, 0.42f, 0.435f, 0.30f, 0.055f), p.hat},
      {RoundedBox(x, y, 0.285f, 0.20f, 0.555f, 0.44f, 0.06f), p.hat},
      {RoundedBox(x, y, 0.285f, 0.35f, 0.555f, 0.395f, 0.0f), band},
  }};
}

Color Over(Color dst, Color src) {
  // Source-over with straight alpha: half-opaque white over opaque black gives alpha 1 and grey
  // 0.5. The zero test below keeps mix from dividing by zero.
  float a = src.a + dst.a * (1 - src.a);
  if (a <= 0) return Color::clear();
  auto mix = [&](float s, float d) { return (s * src.a + d * dst.a * (1 - src.a)) / a; };
  return {mix(src.r, dst.r), mix(src.g, dst.g), mix(src.b, dst.b), a};
}

uint8_t Byte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

std::optional<IconPalette> ReadIconPalette(const std::filesystem::path& resources, std::string* error) {
  IconPalette p;
  struct Part {
    const char* material;
    Color* color;
  } parts[] = {{"Spy", &p.tile},   {"Vision", &p.cone},        {"SpySkin", &p.skin},
               {"SpyHat", &p.hat}, {"SpyGlasses", &p.glasses}, {"SpyCoat", &p.coat}};
  for (const Part& part : parts) {
    auto c = MaterialColor(resources, part.material, error);
    if (!c) return std::nullopt;
    *part.color = *c;
  }
  return p;
}

std::vector<uint8_t> DrawIcon(const IconPalette& palette, int size) {
  if (size < 1 || size > kMaxIconSize) return {};
  // Small sizes get more samples per pixel: their edges are most of what is seen.
  const int samples = size <= 32 ? 8 : 4;
  std::vector<uint8_t> rgba(static_cast<size_t>(size) * static_cast<size_t>(size) * 4);
  for (int py = 0; py < size; ++py)
    for (int px = 0; px < size; ++px) {
      Color sum = Color::clear();
      for (int sy = 0; sy < samples; ++sy)
        for (int sx = 0; sx < samples; ++sx) {
          float x = (static_cast<float>(px) + (static_cast<float>(sx) + 0.5f) / samples) / static_cast<float>(size);
          float y = (static_cast<float>(py) + (static_cast<float>(sy) + 0.5f) / samples) / static_cast<float>(size);
          Color c = Color::clear();
          for (const Layer& layer : Layers(palette, x, y))
            if (layer.distance < 0) c = Over(c, layer.color);
          // Averaged premultiplied, so that transparent samples add no colour.
          sum = sum + Color{c.r * c.a, c.g * c.a, c.b * c.a, c.a};
        }
      // The colour sums are premultiplied, so alpha is divided back out: a pixel half covered by
      // opaque red averages to r 0.5, a 0.5 and is stored as 255, 0, 0, 128.
      float n = static_cast<float>(samples * samples);
      float a = sum.a / n;
      size_t at = (static_cast<size_t>(py) * static_cast<size_t>(size) + static_cast<size_t>(px)) * 4;
      rgba[at + 0] = Byte(a > 0 ? sum.r / n / a : 0);
      rgba[at + 1] = Byte(a > 0 ? sum.g / n / a : 0);
      rgba[at + 2] = Byte(a > 0 ? sum.b / n / a : 0);
      rgba[at + 3] = Byte(a);
    }
  return rgba;
}

std::string EncodeIconPng(const std::vector<uint8_t>& rgba, int size) {
  std::string png;
  if (size < 1 || rgba.size() != static_cast<size_t>(size) * static_cast<size_t>(size) * 4) return png;
  auto append = [](void* context, void* bytes, int count) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(bytes), static_cast<size_t>(count));
  };
  // Clearing drops any partial output, so an empty string means failure.
  if (!stbi_write_png_to_func(append, &png, size, size, 4, rgba.data(), size * 4)) png.clear();
  return png;
}

}  // namespace tiptoe
