/*
 * Draws the icon into an RGBA buffer and compares single pixels with the palette colours expected
 * there. Sample points are fractions of the icon's side, so the same points serve every size. One
 * test uses a made-up palette to check the layout; the other writes material files to a temporary
 * folder, reads the palette from them and follows one colour through to a drawn pixel.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tools/icon/icon_art.h"

namespace tiptoe {
namespace {

struct Rgba {
  int r, g, b, a;
  bool operator==(const Rgba&) const = default;
};

// Takes x and y from 0 up to but not including 1; a y of 1 would read past the buffer. Rows follow
// each other, four bytes a pixel: at size 64, (0.42, 0.70) becomes column 26 of row 44, byte
// 11368.
Rgba Pixel(const std::vector<uint8_t>& rgba, int size, float x, float y) {
  size_t at = (static_cast<size_t>(y * static_cast<float>(size)) * static_cast<size_t>(size) +
               static_cast<size_t>(x * static_cast<float>(size))) *
              4;
  return {rgba[at], rgba[at + 1], rgba[at + 2], rgba[at + 3]};
}

// Rounds to the nearest byte, so 0.5 gives 128, and ignores the colour's own alpha.
Rgba Opaque(Color c) {
  auto byte = [](float v) { return static_cast<int>(std::lround(v * 255)); };
  return {byte(c.r), byte(c.g), byte(c.b), 255};
}

// No two entries are equal, so a sample that lands on the wrong part fails.
IconPalette Distinct() {
  return {{0, 0, 1, 1}, {1, 1, 0, 0.5f}, {1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 0, 1}, {1, 0, 1, 1}};
}

TEST(Icon, EverySizeShowsTheFaceTheTileAndTransparentCorners) {
  IconPalette palette = Distinct();
  // The drawing does not depend on the size; the largest two only cost time here.
  for (int size : {16, 24, 32, 48, 64, 128}) {
    std::vector<uint8_t> rgba = DrawIcon(palette, size);
    ASSERT_EQ(rgba.size(), static_cast<size_t>(size * size * 4)) << size;
    EXPECT_EQ(Pixel(rgba, size, 0, 0).a, 0) << size << ": the tile's corners are rounded";
    EXPECT_EQ(Pixel(rgba, size, 0.10f, 0.30f), Opaque(palette.tile)) << size;
    EXPECT_EQ(Pixel(rgba, size, 0.42f, 0.70f), Opaque(palette.skin)) << size << ": the face below the glasses";
    if (size >= 32) {  // small enough parts blur into their neighbours below that
      EXPECT_EQ(Pixel(rgba, size, 0.42f, 0.585f), Opaque(palette.glasses)) << size;
      EXPECT_EQ(Pixel(rgba, size, 0.42f, 0.28f), Opaque(palette.hat)) << size;
      EXPECT_EQ(Pixel(rgba, size, 0.42f, 0.95f), Opaque(palette.coat)) << size;
    }
  }
  // A size of 0 or 5000 yields an empty buffer instead of a drawing.
  EXPECT_TRUE(DrawIcon(palette, 0).empty());
  EXPECT_TRUE(DrawIcon(palette, 5000).empty());
}

TEST(Icon, ItsColoursComeFromTheFiguresMaterials) {
  std::filesystem::path resources = std::filesystem::temp_directory_path() / "icon_test_resources";
  // A SpySkin.json left by an interrupted run would make the missing-file check below fail.
  std::filesystem::remove_all(resources);
  std::filesystem::create_directories(resources / "Materials");
  auto write = [&](const std::string& name, const std::string& colour) {
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // palette is read.
    std::ofstream(resources / "Materials" / (name + ".json"))
        << R"({"shader": "Standard", "color": ")" << colour << "\"}";
  };
  for (const char* name : {"Spy", "Vision", "SpyHat", "SpyGlasses", "SpyCoat"}) write(name, "#101010");
  std::string error;
  EXPECT_FALSE(ReadIconPalette(resources, &error));
  EXPECT_NE(error.find("SpySkin.json"), std::string::npos) << error;

  write("SpySkin", "#FF8000");
  auto palette = ReadIconPalette(resources, &error);
  ASSERT_TRUE(palette) << error;
  std::vector<uint8_t> rgba = DrawIcon(*palette, 64);
  EXPECT_EQ(Pixel(rgba, 64, 0.42f, 0.70f), (Rgba{255, 128, 0, 255}));

  // Overwrites a valid file, so this time the colour text is at fault, and the error must name
  // that file.
  write("SpyCoat", "not a colour");
  EXPECT_FALSE(ReadIconPalette(resources, &error));
  EXPECT_NE(error.find("SpyCoat.json"), std::string::npos) << error;
  std::filesystem::remove_all(resources);
}

}  // namespace
}  // namespace tiptoe
