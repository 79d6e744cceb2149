// tiptoe-sounds OUT_DIR: renders the game's music and effects as WAV files into OUT_DIR.
#include <filesystem>
#include <iostream>
#include <system_error>

#include "tools/sounds/pieces.h"

// Returns 2 for a wrong argument count and 1 when the directory or a file cannot be written. Each
// piece is rendered only when its turn comes, and the first failed write ends the run, keeping the
// files already finished.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: tiptoe-sounds OUT_DIR\n";
    return 2;
  }
  const std::filesystem::path out = argv[1];
  std::error_code ec;
  std::filesystem::create_directories(out, ec);
  if (ec) {
    std::cerr << "tiptoe-sounds: cannot create " << out.string() << ": " << ec.message() << "\n";
    return 1;
  }
  for (const auto& piece : tiptoe::sounds::Pieces()) {
    std::string error;
    if (!piece.render().WriteWav((out / (piece.name + ".wav")).string(), &error)) {
      std::cerr << "tiptoe-sounds: " << error << "\n";
      return 1;
    }
  }
  return 0;
}
