/*
 * Draws the difficulty chart into an RGB byte buffer and writes it out as a PNG. PlotDifficulty
 * sizes the buffer first, then wraps it in a Canvas, whose lines and text all end up as clipped
 * rectangle fills. BarCentre and PlotRow turn a level's index and a value into pixels, so bars,
 * time line and floor share one mapping. Later fills overwrite earlier ones without blending, so
 * the drawing order decides what stays visible.
 */
#include "tools/difficulty/difficulty_plot.h"

#include <stb_image_write.h>

#include <algorithm>
#include <cmath>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-conversion"
#pragma GCC diagnostic ignored "-Wconversion"
#pragma GCC diagnostic ignored "-Wold-style-cast"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#pragma GCC diagnostic ignored "-Wdouble-promotion"
#include <stb_easy_font.h>
#pragma GCC diagnostic pop

namespace tiptoe {
namespace {

// At the default 1400 x 700 these margins leave 1290 x 560 pixels for the data.
constexpr int kLeft = 80, kRight = 30, kTop = 70, kBottom = 70;

constexpr uint32_t kBackground = 0xFFFFFF, kGrid = 0xE3E6EA, kAxis = 0x40464F, kText = 0x2F3B4A;
constexpr uint32_t kBlockA = 0x8DB6E0, kBlockB = 0x4F86BF, kBoss = 0xD9534F, kLine = 0x222222;

class Canvas {
 public:
  explicit Canvas(Picture& p) : p_(p) {}
  void Fill(int x0, int y0, int x1, int y1, uint32_t colour) {
    // x1 and y1 are exclusive. Clipping to the picture here is what keeps Put in bounds, and a
    // rectangle wholly outside ends up with no rows or no columns to loop over.
    x0 = std::max(x0, 0), y0 = std::max(y0, 0), x1 = std::min(x1, p_.width), y1 = std::min(y1, p_.height);
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) Put(x, y, colour);
  }
  // A line a few pixels thick, by stepping along it.
  void Line(double x0, double y0, double x1, double y1, uint32_t colour, int thickness) {
    // At least as many steps as the longer side has pixels, so neighbouring stamps leave no gap;
    // the + 1 keeps steps above zero when both ends coincide, since t divides by it.
    const int steps = static_cast<int>(std::max(std::abs(x1 - x0), std::abs(y1 - y0))) + 1;
    for (int i = 0; i <= steps; ++i) {
      const double t = static_cast<double>(i) / steps;
      const int x = static_cast<int>(std::lround(x0 + (x1 - x0) * t)),
                y = static_cast<int>(std::lround(y0 + (y1 - y0) * t));
      Fill(x - thickness / 2, y - thickness / 2, x - thickness / 2 + thickness, y - thickness / 2 + thickness, colour);
    }
  }
  // Text from the small built-in bitmap font, `scale` pixels per font unit; (x, y) is its top left.
  void Text(int x, int y, const std::string& text, int scale, uint32_t colour) {
    std::string mutableText = text;
    static char buffer[1 << 16];
    unsigned char rgba[4] = {0, 0, 0, 255};
    // The font writes four 16-byte vertices per quad, so the buffer holds 1024 quads. It is
    // static, hence shared between calls, and must not be filled from two threads at once.
    const int quads = stb_easy_font_print(0, 0, mutableText.data(), rgba, buffer, sizeof buffer);
    struct Vertex {
      float x, y, z;
      unsigned char c[4];
    };
    const auto* v = reinterpret_cast<const Vertex*>(buffer);
    for (int q = 0; q < quads; ++q) {
      const Vertex* corner = v + 4 * q;
      Fill(x + static_cast<int>(corner[0].x * static_cast<float>(scale)),
           y + static_cast<int>(corner[0].y * static_cast<float>(scale)),
           x + static_cast<int>(corner[2].x * static_cast<float>(scale)),
           y + static_cast<int>(corner[2].y * static_cast<float>(scale)), colour);
    }
  }
  static int TextWidth(const std::string& text, int scale) {
    std::string mutableText = text;
    return stb_easy_font_width(mutableText.data()) * scale;
  }

 private:
  void Put(int x, int y, uint32_t c) {
    uint8_t* px = &p_.rgb[(static_cast<size_t>(y) * static_cast<size_t>(p_.width) + static_cast<size_t>(x)) * 3];
    px[0] = static_cast<uint8_t>(c >> 16), px[1] = static_cast<uint8_t>(c >> 8), px[2] = static_cast<uint8_t>(c);
  }
  Picture& p_;
};

// Rounds the largest score or time up to a multiple of ten, with 10 as the least: 43.2 gives 50,
// no levels give 10. PlotRow divides by the result, so it must not be zero.
double ScaleTop(const std::vector<LevelDifficulty>& levels) {
  double top = 10;
  for (const LevelDifficulty& l : levels) top = std::max({top, l.score, l.seconds});
  return std::ceil(top / 10) * 10;
}

}  // namespace

uint32_t Picture::At(int x, int y) const {
  const uint8_t* px = &rgb[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 3];
  return static_cast<uint32_t>(px[0]) << 16 | static_cast<uint32_t>(px[1]) << 8 | px[2];
}

int BarCentre(int index, int count, int width) {
  // With ten levels at width 1400 a slot is 129 pixels and the first centre is 80 + 64 = 144. A
  // count of zero is treated as one slot, which avoids dividing by zero.
  const double slot = static_cast<double>(width - kLeft - kRight) / std::max(count, 1);
  return kLeft + static_cast<int>(slot * (index + 0.5));
}

// Rows grow downwards, so the offset is subtracted from the floor: at height 700 and top 60, value
// 0 lands on row 630, 30 on 350 and 60 on 70.
int PlotRow(double value, double top, int height) {
  const double usable = height - kTop - kBottom;
  return height - kBottom - static_cast<int>(std::lround(usable * value / top));
}

Picture PlotDifficulty(const std::vector<LevelDifficulty>& levels, int width, int height) {
  Picture p;
  p.width = width, p.height = height;
  p.rgb.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 3, 0xFF);
  Canvas c(p);
  c.Fill(0, 0, width, height, kBackground);
  const double top = ScaleTop(levels);
  const int count = static_cast<int>(levels.size());
  // The grid and the score scale.
  for (double v = 0; v <= top; v += 10) {
    const int y = PlotRow(v, top, height);
    c.Fill(kLeft, y, width - kRight, y + 1, kGrid);
    const std::string label = std::to_string(static_cast<int>(v));
    c.Text(kLeft - 12 - Canvas::TextWidth(label, 2), y - 6, label, 2, kText);
  }
  const int slot = (width - kLeft - kRight) / std::max(count, 1);
  // A hundred levels at the default width get 12-pixel slots and 8-pixel bars; however crowded the
  // plot, a bar keeps 2 pixels.
  const int bar = std::max(2, slot * 7 / 10);
  for (int i = 0; i < count; ++i) {
    const LevelDifficulty& l = levels[static_cast<size_t>(i)];
    const int x = BarCentre(i, count, width);
    const uint32_t colour = l.boss ? kBoss : ((l.level - 1) / 10 % 2 == 0 ? kBlockA : kBlockB);
    if (l.solved) {
      c.Fill(x - bar / 2, PlotRow(l.score, top, height), x - bar / 2 + bar, PlotRow(0, top, height), colour);
    } else {
      // Not measured: a cross on the floor, so that the gap is seen and not read as an easy level.
      const int y = PlotRow(0, top, height) - bar / 2 - 2;
      c.Line(x - bar / 2, y - bar / 2, x + bar / 2, y + bar / 2, kBoss, 2);
      c.Line(x - bar / 2, y + bar / 2, x + bar / 2, y - bar / 2, kBoss, 2);
    }
    const bool labelled = count <= 30 || l.level % 5 == 0 || l.level == 1 || l.boss;
    if (labelled) {
      const std::string label = std::to_string(l.level);
      c.Text(x - Canvas::TextWidth(label, 2) / 2, height - kBottom + 10, label, 2, kText);
    }
  }
  // The seconds to the win, joined level to level.
  int lastX = -1, lastY = 0;
  for (int i = 0; i < count; ++i) {
    const LevelDifficulty& l = levels[static_cast<size_t>(i)];
    if (!l.solved) {
      // Breaks the line, so the next solved level starts a new stretch instead of being joined
      // across the gap.
      lastX = -1;
      continue;
    }
    const int x = BarCentre(i, count, width), y = PlotRow(l.seconds, top, height);
    if (lastX >= 0) c.Line(lastX, lastY, x, y, kLine, 2);
    c.Fill(x - 3, y - 3, x + 4, y + 4, kLine);
    lastX = x, lastY = y;
  }
  c.Fill(kLeft, PlotRow(0, top, height), width - kRight, PlotRow(0, top, height) + 2, kAxis);
  c.Fill(kLeft - 2, kTop - 10, kLeft, PlotRow(0, top, height) + 2, kAxis);
  c.Text(kLeft, 18, "Difficulty by level: bars are the score, the line is seconds to the win, red bars are boss levels",
         2, kText);
  c.Text(width / 2 - Canvas::TextWidth("level", 2) / 2, height - 30, "level", 2, kText);
  return p;
}

bool WritePng(const Picture& p, const std::string& path, std::string* error) {
  // stb returns zero on failure. The message is stored without a null check, so error must point
  // to a string.
  if (!stbi_write_png(path.c_str(), p.width, p.height, 3, p.rgb.data(), p.width * 3)) {
    *error = path + ": cannot be written";
    return false;
  }
  return true;
}

}  // namespace tiptoe
