#pragma once
// Writes workbooks with libxlsxwriter: the workbooks the tests build to check the import against
// what a real spreadsheet writer produces.
#include <filesystem>
#include <string>
#include <variant>
#include <vector>

namespace tiptoe {

// An empty cell, a text, a number or a boolean.
using WorkbookCell = std::variant<std::monostate, std::string, double, bool>;
using WorkbookRow = std::vector<WorkbookCell>;

struct WorkbookSheet {
  std::string name;
  std::vector<WorkbookRow> rows;  // row 0 is the title row
};

// Writes the sheets in order to `file`, replacing it only once the whole workbook is written.
// False, with the reason in `error`, when it cannot be written.
bool WriteWorkbook(const std::filesystem::path& file, const std::vector<WorkbookSheet>& sheets, std::string* error);

}  // namespace tiptoe
