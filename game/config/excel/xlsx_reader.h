#pragma once
// Reads an Office Open XML workbook (.xlsx: a zip of XML parts) into sheets of cell texts. The
// file is outside input: every size is bounded and every fault is an error naming the workbook
// and, where it applies, the part, the sheet and the cell.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "game/config/excel_sheet.h"

namespace tiptoe {

struct XlsxLimits {
  size_t maxFileBytes = 64u << 20;
  size_t maxZipEntries = 10'000;
  size_t maxPartBytes = 32u << 20;    // one uncompressed XML part
  size_t maxTotalBytes = 128u << 20;  // all parts read, uncompressed
  size_t maxSheets = 256;
  size_t maxRows = 100'000;  // per sheet, by row number
  size_t maxColumns = 1'024;
  size_t maxCells = 2'000'000;      // grid cells of all sheets, gaps included
  size_t maxTextBytes = 64u << 20;  // cell texts of all sheets
  size_t maxSharedStrings = 1'000'000;
};

// The workbook held in `bytes`; `name` names it in errors. Nothing, with the reason in `error`,
// when it cannot be read.
std::optional<ExcelWorkbook> ReadXlsx(std::string_view bytes, std::string_view name, std::string* error,
                                      const XlsxLimits& limits = {});

// The plain decimal form of a numeric cell's value: the shortest text that reads back as the
// same double, without exponent (100 for 100.0, 0.05 for 0.05000000000000000277).
std::optional<std::string> NumberText(std::string_view value);

// Undoes the _xHHHH_ escapes that spreadsheet writers use for characters XML cannot carry.
std::string DecodeEscapes(std::string_view text);

}  // namespace tiptoe
