// tiptoe-import: turns the balance workbook into the game's data assets.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <string>

#include "tools/import/import_driver.h"

// Takes the two paths, whose defaults are relative to the working directory, runs the import and
// reports the count on stdout or the reason on stderr with exit code 1. CLI11_PARSE itself returns
// from main on --help or bad arguments, before any import starts.
int main(int argc, char** argv) {
  CLI::App app{"Imports the balance workbook of Tiptoe into its data assets"};
  std::string workbook = "Excels/config.xlsx";
  std::string out = "Resources/Data";
  app.add_option("--workbook", workbook, "workbook to read")->capture_default_str();
  app.add_option("--out", out, "folder of the data assets")->capture_default_str();
  CLI11_PARSE(app, argc, argv);

  std::string error;
  size_t written = 0;
  if (!tiptoe::ImportWorkbook(workbook, out, &error, &written)) {
    std::fprintf(stderr, "tiptoe-import: %s\n", error.c_str());
    return 1;
  }
  std::printf("tiptoe-import: %zu assets written to %s\n", written, out.c_str());
  return 0;
}
