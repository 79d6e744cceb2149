#include "app/options.h"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <regex>

namespace tiptoe {

std::optional<Options> ParseOptions(int argc, char** argv, std::string* error) {
  Options o;
  CLI::App app{"Tiptoe: steer the spy past the guards to the stairs."};
  app.add_flag("--headless", o.headless, "run without a window (fixed 1/60 s frames)");
  int64_t frames = 0;
  auto* framesOpt = app.add_option("--frames", frames, "quit after N frames")->check(CLI::PositiveNumber);
  uint32_t seed = 0;
  auto* seedOpt = app.add_option("--seed", seed, "seed of the shared random generator");
  app.add_option("--data-dir", o.dataDir, "folder for the save file and settings");
  app.add_option("--resources", o.resources, "the resource folder")->check(CLI::ExistingDirectory);
  app.add_option("--scene", o.scene, "open this scene instead of build index 0");
  std::string size;
  app.add_option("--size", size, "window size WxH (default 540x960)");
  app.add_option("--screenshot", o.screenshot, "write the last frame as PNG when --frames ends the run");
  app.add_option("--log", o.log, "also write the log to FILE");
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    std::fputs(app.help().c_str(), stdout);
    error->clear();
    return std::nullopt;
  } catch (const CLI::ParseError& e) {
    *error = e.what();
    return std::nullopt;
  }
  if (*framesOpt) o.frames = frames;
  if (*seedOpt) o.seed = seed;
  if (!size.empty()) {
    std::smatch m;
    if (!std::regex_match(size, m, std::regex(R"((\d{2,5})x(\d{2,5}))"))) {
      *error = "--size: expected WxH, for example 540x960, not \"" + size + "\"";
      return std::nullopt;
    }
    o.width = std::stoi(m[1]);
    o.height = std::stoi(m[2]);
    if (o.width < 64 || o.height < 64 || o.width > 16384 || o.height > 16384) {
      *error = "--size: each side must be between 64 and 16384 pixels";
      return std::nullopt;
    }
  }
  if (!o.screenshot.empty() && !o.frames) {
    *error = "--screenshot needs --frames (the shot is the last frame of the run)";
    return std::nullopt;
  }
  return o;
}

}  // namespace tiptoe
