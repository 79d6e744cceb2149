/*
 * Gives access to the cell grid of a workbook and turns cell text into typed values. Positions
 * outside the grid read as empty text, so short rows need no special care. FindColumn looks a
 * title up once, and the row accessors then use that column for each row, throwing a SheetError
 * that names the workbook, sheet, row and column when a value is missing or malformed.
 */
#include "game/config/excel_sheet.h"

#include <charconv>
#include <cmath>

namespace tiptoe {
namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  return text;
}

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

}  // namespace

const std::string& ExcelSheet::Cell(size_t row, int column) const {
  // Static, so that the returned reference stays valid after the call.
  static const std::string empty;
  // A column of -1, the result of a failed title lookup, reads as empty.
  if (row >= rows.size() || column < 0) return empty;
  const auto& cells = rows[row];
  if (static_cast<size_t>(column) >= cells.size()) return empty;
  return cells[static_cast<size_t>(column)];
}

// Titles must match exactly, with no trimming; of two equal titles the leftmost wins.
int ExcelSheet::ColumnIndex(std::string_view title) const {
  if (rows.empty()) return -1;
  const auto& titles = rows.front();
  for (size_t i = 0; i < titles.size(); ++i) {
    if (titles[i] == title) return static_cast<int>(i);
  }
  return -1;
}

// The pointer refers into this workbook and is valid only while its sheet list stays unchanged.
const ExcelSheet* ExcelWorkbook::Find(std::string_view sheetName) const {
  for (const auto& sheet : sheets) {
    if (sheet.name == sheetName) return &sheet;
  }
  return nullptr;
}

SheetError SheetError::At(const ExcelSheet& sheet, size_t row, std::string_view columnTitle, std::string_view what) {
  // Rows are counted from 0 in the grid but from 1 in a spreadsheet.
  return SheetError(sheet.workbook + ": sheet " + Quoted(sheet.name) + ", row " + std::to_string(row + 1) +
                    ", column " + Quoted(columnTitle) + ": " + std::string(what));
}

SheetError SheetError::OnSheet(const ExcelSheet& sheet, std::string_view what) {
  return SheetError(sheet.workbook + ": sheet " + Quoted(sheet.name) + ": " + std::string(what));
}

std::optional<int32_t> ParseInt(std::string_view text) {
  text = Trim(text);
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
    // std::from_chars takes no plus sign, so it is removed first; without this test "+-5" would
    // then pass as -5.
    if (!text.empty() && text.front() == '-') return std::nullopt;
  }
  if (text.empty()) return std::nullopt;
  int32_t value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, 10);
  // The whole text must be used up, so "3.5" is refused, and 2147483648 fails as out of range.
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<float> ParseFloat(std::string_view text) {
  text = Trim(text);
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
    if (!text.empty() && text.front() == '-') return std::nullopt;
  }
  if (text.empty()) return std::nullopt;
  float value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
  // The finite test is needed because std::from_chars also accepts "inf" and "nan".
  if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

// A missing title is not an error yet; the index stays -1 and NonEmpty reports it when a row is
// read.
SheetColumn FindColumn(const ExcelSheet& sheet, std::string_view title) {
  return SheetColumn{std::string(title), sheet.ColumnIndex(title)};
}

void SheetRow::Fail(const SheetColumn& column, std::string_view what) const {
  throw SheetError::At(sheet_, row_, column.title, what);
}

// Shared by the typed accessors, so a missing column and an empty cell give different messages.
const std::string& SheetRow::NonEmpty(const SheetColumn& column) const {
  if (column.index < 0) Fail(column, "no column has this title");
  const std::string& text = sheet_.Cell(row_, column.index);
  if (text.empty()) Fail(column, "the cell is empty");
  return text;
}

int32_t SheetRow::Int(const SheetColumn& column) const {
  const std::string& text = NonEmpty(column);
  auto value = ParseInt(text);
  if (!value) Fail(column, Quoted(text) + " is not a whole number");
  return *value;
}

float SheetRow::Float(const SheetColumn& column) const {
  const std::string& text = NonEmpty(column);
  auto value = ParseFloat(text);
  if (!value) Fail(column, Quoted(text) + " is not a number");
  return *value;
}

const std::string& SheetRow::Text(const SheetColumn& column) const { return NonEmpty(column); }

}  // namespace tiptoe
