#pragma once
// The difficulty curve as a picture: one bar per level (its score), the seconds to the win as a
// line over them, the boss levels in red, the blocks of ten in alternating blues.
#include <cstdint>
#include <string>
#include <vector>

#include "tools/difficulty/difficulty_table.h"

namespace tiptoe {

struct Picture {
  int width = 0, height = 0;
  std::vector<uint8_t> rgb;         // rows top to bottom
  uint32_t At(int x, int y) const;  // 0xRRGGBB
};

Picture PlotDifficulty(const std::vector<LevelDifficulty>& levels, int width = 1400, int height = 700);
bool WritePng(const Picture& picture, const std::string& path, std::string* error);

// Where the plot puts the bar of level `index` (0-based) of `count`: its centre column.
int BarCentre(int index, int count, int width);
// The row of the plot's floor (score 0), and of `value` on a scale whose top is `top`.
int PlotRow(double value, double top, int height);

}  // namespace tiptoe
