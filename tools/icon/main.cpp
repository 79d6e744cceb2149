// tiptoe-icon RESOURCES OUT_DIR NAME: renders the game's icon from the figures' materials in
// RESOURCES into OUT_DIR/<N>x<N>/apps/NAME.png at every icon size (the hicolor theme's layout).
#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>

#include "engine/core/atomic_file.h"
#include "tools/icon/icon_art.h"

int main(int argc, char** argv) {
  if (argc != 4 || std::string(argv[3]).empty()) {
    std::cerr << "usage: tiptoe-icon RESOURCES OUT_DIR NAME\n";
    return 2;
  }
  std::string error;
  auto palette = tiptoe::ReadIconPalette(argv[1], &error);
  if (!palette) {
    std::cerr << "tiptoe-icon: " << error << "\n";
    return 1;
  }
  for (int size : tiptoe::kIconSizes) {
    std::string side = std::to_string(size);
    std::filesystem::path folder = std::filesystem::path(argv[2]) / (side + "x" + side) / "apps";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    std::string png = tiptoe::EncodeIconPng(tiptoe::DrawIcon(*palette, size), size);
    if (ec || png.empty() || !tiptoe::WriteFileAtomically(folder / (std::string(argv[3]) + ".png"), png, &error)) {
      std::cerr << "tiptoe-icon: cannot write the " << side << " px icon into " << folder.string() << ": "
                << (ec ? ec.message() : error) << "\n";
      return 1;
    }
  }
  return 0;
}
