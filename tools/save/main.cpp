// tiptoe-save: look into a save file and write one by hand.
//   tiptoe-save dump FILE         prints the save as JSON on stdout
//   tiptoe-save write JSON FILE   writes the save described by JSON to FILE (atomically)
// Errors are one line on stderr and exit code 1; nothing is written then.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <iostream>
#include <string>

#include "engine/core/atomic_file.h"
#include "game/progress/player_data_binary.h"
#include "game/progress/player_data_json.h"

namespace {

int Fail(const std::string& file, const std::string& what) {
  std::cerr << "tiptoe-save: " << file << ": " << what << '\n';
  return 1;
}

int Dump(const std::string& file) {
  std::string error;
  std::optional<std::string> bytes = tiptoe::ReadWholeFile(file, tiptoe::kMaxSaveFileBytes, &error);
  if (!bytes) return Fail(file, error);
  std::optional<tiptoe::PlayerData> data = tiptoe::DecodePlayerDataBinary(*bytes, &error);
  if (!data) return Fail(file, "not a save file: " + error);
  std::cout << tiptoe::EncodePlayerDataJson(*data) << std::flush;
  if (!std::cout) return Fail("stdout", "cannot write");
  return 0;
}

int Write(const std::string& json, const std::string& file) {
  std::string error;
  std::optional<std::string> text = tiptoe::ReadWholeFile(json, tiptoe::kMaxSaveJsonBytes, &error);
  if (!text) return Fail(json, error);
  std::optional<tiptoe::PlayerData> data = tiptoe::DecodePlayerDataJson(*text, &error);
  if (!data) return Fail(json, error);
  if (!tiptoe::WriteFileAtomically(file, tiptoe::EncodePlayerDataBinary(*data), &error)) return Fail(file, error);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Shows a Tiptoe save file as JSON, or writes one from JSON."};
  app.require_subcommand(1, 1);
  app.failure_message(
      [](const CLI::App*, const CLI::Error& e) { return "tiptoe-save: " + std::string(e.what()) + "\n"; });

  std::string dumpFile;
  CLI::App* dump = app.add_subcommand("dump", "print the save FILE as JSON");
  dump->add_option("FILE", dumpFile, "save file")->required();

  std::string jsonFile, saveFile;
  CLI::App* write = app.add_subcommand("write", "write the save FILE from the JSON file");
  write->add_option("JSON", jsonFile, "JSON file, as dump prints it")->required();
  write->add_option("FILE", saveFile, "save file to write")->required();

  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return app.exit(e);
  }
  if (*dump) return Dump(dumpFile);
  return Write(jsonFile, saveFile);
}
