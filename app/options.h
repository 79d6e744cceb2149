#pragma once
// The command line of the tiptoe executable.
#include <cstdint>
#include <optional>
#include <string>

namespace tiptoe {

struct Options {
  bool headless = false;
  std::optional<int64_t> frames;
  std::optional<uint32_t> seed;
  std::string dataDir;
  std::string resources;
  std::string scene;
  int width = 540, height = 960;
  std::string screenshot;
  std::string log;
};

// Parses argv. On a bad command line returns nothing with a one-line reason in `error`; on --help
// returns nothing with `error` empty after printing the usage.
std::optional<Options> ParseOptions(int argc, char** argv, std::string* error);

}  // namespace tiptoe
