/*
 * Joins file reading, workbook parsing and sheet lookup into single calls. The path overload loads
 * the whole file under the default size limit before parsing, so a failure comes either from the
 * file or from its contents, and both leave a reason in the error string.
 */
#include "game/config/excel/excel_tool.h"

#include "engine/core/atomic_file.h"
#include "game/config/excel/xlsx_reader.h"

namespace tiptoe {

std::optional<ExcelWorkbook> ExcelTool::ReadExcel(const std::filesystem::path& filePath, std::string* error) {
  const XlsxLimits limits;
  std::string reason;
  auto bytes = ReadWholeFile(filePath, limits.maxFileBytes, &reason);
  if (!bytes) {
    if (error) *error = "workbook " + reason;
    return std::nullopt;
  }
  // The full path serves as the workbook's name, so it opens the messages about sheets and cells
  // too.
  return ReadXlsx(*bytes, filePath.string(), error, limits);
}

std::optional<ExcelWorkbook> ExcelTool::ReadExcel(std::string_view bytes, std::string_view name, std::string* error) {
  return ReadXlsx(bytes, name, error);
}

const ExcelSheet* ExcelTool::ReadSheet(const ExcelWorkbook* excel, std::string_view sheetName) {
  return excel ? excel->Find(sheetName) : nullptr;
}

std::optional<ExcelSheet> ExcelTool::ReadSheet(const std::filesystem::path& excelPath, std::string_view sheetName,
                                               std::string* error) {
  auto workbook = ReadExcel(excelPath, error);
  if (!workbook) return std::nullopt;
  const ExcelSheet* sheet = workbook->Find(sheetName);
  if (!sheet) {
    if (error) *error = excelPath.string() + ": no sheet \"" + std::string(sheetName) + "\"";
    return std::nullopt;
  }
  // Returned as a copy, because the local workbook that owns the sheet is destroyed here.
  return *sheet;
}

}  // namespace tiptoe
