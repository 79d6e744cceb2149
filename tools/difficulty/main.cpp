// tiptoe-difficulty FIGURES.jsonl RESOURCES OUT_DIR: the campaign's difficulty table and plot,
// OUT_DIR/difficulty.md and OUT_DIR/difficulty.png, from the figures of each level's winning run.
#include <cstdio>
#include <fstream>

#include "tools/difficulty/difficulty_plot.h"
#include "tools/difficulty/difficulty_table.h"

// Reads and scores the levels, draws the plot, then writes the table. The table links the picture
// by bare file name, which works because both land in OUT_DIR. Wrong usage exits with 2 and a
// failed step with 1; the picture is written first, so it stays behind if the table then fails.
int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: tiptoe-difficulty FIGURES.jsonl RESOURCES OUT_DIR\n");
    return 2;
  }
  std::string error;
  auto levels = tiptoe::ReadDifficulty(argv[1], argv[2], &error);
  if (!levels) {
    std::fprintf(stderr, "tiptoe-difficulty: %s\n", error.c_str());
    return 1;
  }
  const std::string out = argv[3];
  if (!tiptoe::WritePng(tiptoe::PlotDifficulty(*levels), out + "/difficulty.png", &error)) {
    std::fprintf(stderr, "tiptoe-difficulty: %s\n", error.c_str());
    return 1;
  }
  std::ofstream md(out + "/difficulty.md", std::ios::binary);
  md << tiptoe::DifficultyMarkdown(*levels, "difficulty.png");
  // A stream that failed to open stays failed through the insertion, so this one test covers both.
  if (!md) {
    std::fprintf(stderr, "tiptoe-difficulty: %s/difficulty.md: cannot be written\n", out.c_str());
    return 1;
  }
  int unmeasured = 0;
  for (const auto& l : *levels) unmeasured += l.solved ? 0 : 1;
  std::printf("%zu levels, %d not measured: %s/difficulty.md, %s/difficulty.png\n", levels->size(), unmeasured,
              out.c_str(), out.c_str());
  return 0;
}
