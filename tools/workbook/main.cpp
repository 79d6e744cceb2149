// tiptoe-workbook: writes the shipped balance workbook (Excels/config.xlsx).
#include <CLI/CLI.hpp>
#include <cstdio>
#include <string>

#include "tools/workbook/shipped_workbook.h"

int main(int argc, char** argv) {
  CLI::App app{"Writes the balance workbook of Tiptoe"};
  std::string out = "Excels/config.xlsx";
  app.add_option("--out", out, "workbook to write")->capture_default_str();
  // The macro returns from main itself on a bad option or a help request, with the library's exit
  // code, so the workbook is written only once the command line has been accepted.
  CLI11_PARSE(app, argc, argv);

  std::string error;
  if (!tiptoe::WriteWorkbook(out, tiptoe::ShippedWorkbook(), &error)) {
    std::fprintf(stderr, "tiptoe-workbook: %s\n", error.c_str());
    return 1;
  }
  std::printf("wrote %s\n", out.c_str());
  return 0;
}
