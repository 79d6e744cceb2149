/*
 * Writes the sheets into a temporary workbook beside the target and renames it over the target
 * once libxlsxwriter has closed it without error. The first failure is kept in one string, which
 * stops the loops, blocks the rename and becomes the caller's message. The temporary file is then
 * removed, and the target is not touched before the rename.
 */
#include "tools/workbook/workbook_writer.h"

#include <xlsxwriter.h>

#include <cstdio>
#include <system_error>

namespace tiptoe {

bool WriteWorkbook(const std::filesystem::path& file, const std::vector<WorkbookSheet>& sheets, std::string* error) {
  std::filesystem::path temp = file;
  temp += ".tmp.xlsx";
  lxw_workbook* workbook = workbook_new(temp.c_str());
  if (!workbook) {
    if (error) *error = "cannot create " + temp.string();
    return false;
  }
  // A fixed creation date keeps the file the same from one run to the next.
  lxw_doc_properties properties{};
  properties.created = 1767225600;  // 2026-01-01
  workbook_set_properties(workbook, &properties);

  std::string failure;
  for (const auto& sheet : sheets) {
    lxw_worksheet* worksheet = workbook_add_worksheet(workbook, sheet.name.c_str());
    if (!worksheet) {
      failure = "cannot add sheet \"" + sheet.name + "\"";
      break;
    }
    for (size_t r = 0; r < sheet.rows.size() && failure.empty(); ++r) {
      for (size_t c = 0; c < sheet.rows[r].size(); ++c) {
        const auto row = static_cast<lxw_row_t>(r);
        const auto col = static_cast<lxw_col_t>(c);
        const WorkbookCell& cell = sheet.rows[r][c];
        // An empty cell matches none of the branches and is not written, but its column still
        // counts, so the cells after it keep their place.
        lxw_error result = LXW_NO_ERROR;
        if (const auto* text = std::get_if<std::string>(&cell)) {
          result = worksheet_write_string(worksheet, row, col, text->c_str(), nullptr);
        } else if (const auto* number = std::get_if<double>(&cell)) {
          result = worksheet_write_number(worksheet, row, col, *number, nullptr);
        } else if (const auto* flag = std::get_if<bool>(&cell)) {
          result = worksheet_write_boolean(worksheet, row, col, *flag, nullptr);
        }
        if (result != LXW_NO_ERROR) {
          failure = "sheet \"" + sheet.name + "\": " + lxw_strerror(result);
          break;
        }
      }
    }
    if (!failure.empty()) break;
  }
  // Closing is needed even after a failure, because it frees the workbook. It also writes the
  // file, so its own error is reported unless an earlier one is already recorded.
  const lxw_error closed = workbook_close(workbook);
  if (failure.empty() && closed != LXW_NO_ERROR)
    failure = std::string("cannot write the workbook: ") + lxw_strerror(closed);
  std::error_code ec;
  if (failure.empty()) {
    std::filesystem::rename(temp, file, ec);
    if (ec) failure = "cannot replace " + file.string() + ": " + ec.message();
  }
  if (!failure.empty()) {
    std::filesystem::remove(temp, ec);
    if (error) *error = failure;
    return false;
  }
  return true;
}

}  // namespace tiptoe
