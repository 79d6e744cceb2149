#pragma once
// A workbook as the import sees it: named sheets, each a grid of cell texts addressed from 0.
// Row 0 holds the column titles, rows 1 and later one record each. Every cell is used through
// its text form; a missing cell reads as empty text.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace tiptoe {

struct ExcelSheet {
  std::string workbook;  // file name of the workbook it came from, for error messages
  std::string name;
  std::vector<std::vector<std::string>> rows;

  size_t RowCount() const { return rows.size(); }
  // Empty text for a cell outside the grid.
  const std::string& Cell(size_t row, int column) const;
  // Index of the first column from the left whose row-0 text equals `title` exactly; -1 when none.
  int ColumnIndex(std::string_view title) const;
};

struct ExcelWorkbook {
  std::string name;  // file name
  std::vector<ExcelSheet> sheets;

  // The first sheet called `name`, or none.
  const ExcelSheet* Find(std::string_view sheetName) const;
};

// A sheet that cannot be imported. The message names the workbook, the sheet, the row (numbered
// as the spreadsheet shows it, title row = 1) and the column title.
class SheetError : public std::runtime_error {
 public:
  explicit SheetError(const std::string& message) : std::runtime_error(message) {}

  static SheetError At(const ExcelSheet& sheet, size_t row, std::string_view columnTitle, std::string_view what);
  static SheetError OnSheet(const ExcelSheet& sheet, std::string_view what);
};

// The standard integer parse: optional surrounding white space and sign, decimal digits only,
// within 32 bits.
std::optional<int32_t> ParseInt(std::string_view text);
// The standard decimal float parse (optional surrounding white space); finite values only.
std::optional<float> ParseFloat(std::string_view text);

// A needed column of a sheet, looked up once by its title.
struct SheetColumn {
  std::string title;
  int index = -1;
};
SheetColumn FindColumn(const ExcelSheet& sheet, std::string_view title);

// One data row being imported. Each read fails with a SheetError naming the cell when the column
// is missing, the cell is empty or its text does not parse.
class SheetRow {
 public:
  SheetRow(const ExcelSheet& sheet, size_t row) : sheet_(sheet), row_(row) {}

  int32_t Int(const SheetColumn& column) const;
  float Float(const SheetColumn& column) const;
  const std::string& Text(const SheetColumn& column) const;

  size_t index() const { return row_; }
  [[noreturn]] void Fail(const SheetColumn& column, std::string_view what) const;

 private:
  const std::string& NonEmpty(const SheetColumn& column) const;

  const ExcelSheet& sheet_;
  size_t row_;
};

}  // namespace tiptoe
