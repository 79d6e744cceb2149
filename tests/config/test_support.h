#pragma once
// Fixtures of the config tests: temporary folders, workbooks written with libxlsxwriter, zips of
// hand-written XML parts, and sheets built in memory.
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "game/config/excel_sheet.h"
#include "tools/workbook/workbook_writer.h"

namespace tiptoe::test {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// Writes `sheets` with libxlsxwriter to dir/name and returns the file.
std::filesystem::path WriteXlsx(const TempDir& dir, const std::string& name, const std::vector<WorkbookSheet>& sheets);
// Writes `sheets` with libxlsxwriter and reads them back with the workbook reader.
ExcelWorkbook WriteAndRead(const std::vector<WorkbookSheet>& sheets);

// A zip archive holding `parts` (name, content) in that order, as bytes.
std::string ZipParts(const std::vector<std::pair<std::string, std::string>>& parts);

// A sheet of texts built in memory, as the reader would give it.
ExcelSheet MakeSheet(const std::string& name, std::vector<std::vector<std::string>> rows);

std::string ReadFile(const std::filesystem::path& file);
void WriteFile(const std::filesystem::path& file, const std::string& bytes);

// Cells for WorkbookRow literals.
inline WorkbookCell T(std::string text) { return text; }
inline WorkbookCell N(double number) { return number; }

}  // namespace tiptoe::test
