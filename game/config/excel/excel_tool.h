#pragma once
// The building blocks of the workbook import: read a workbook, pick a sheet by name, find a
// column by its title, set a record field from cell text.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "game/config/excel_sheet.h"
#include "game/config/record_fields.h"

namespace tiptoe {

class ExcelTool {
 public:
  // Reads every sheet of the workbook at `filePath`. The file is opened for reading only, so
  // other programs may read it at the same time. Nothing, with the reason in `error`, when it
  // cannot be read.
  static std::optional<ExcelWorkbook> ReadExcel(const std::filesystem::path& filePath, std::string* error);
  // The same for a workbook already in memory; `name` names it in errors.
  static std::optional<ExcelWorkbook> ReadExcel(std::string_view bytes, std::string_view name, std::string* error);

  // The sheet of that name; none when `excel` is none or has no such sheet.
  static const ExcelSheet* ReadSheet(const ExcelWorkbook* excel, std::string_view sheetName);
  static std::optional<ExcelSheet> ReadSheet(const std::filesystem::path& excelPath, std::string_view sheetName,
                                             std::string* error);

  // The first column from the left whose row-0 text equals `name` exactly; -1 when none.
  static int GetColumnIndex(const ExcelSheet& table, std::string_view name) { return table.ColumnIndex(name); }

  // Sets the field called `name` of `obj` from `value`: an int field from its integer parse, a
  // float field from its float parse, a text field as it stands. False, with nothing set, for
  // empty text, a field of another kind, no field of that name, or text that does not parse.
  template <class Record>
  static bool SetValue(Record& obj, std::string_view name, std::string_view value) {
    if (value.empty()) return false;
    for (const auto& field : Record::Fields()) {
      if (field.name != name) continue;
      return std::visit([&](auto member) { return Assign(obj, member, value); }, field.member);
    }
    return false;
  }

 private:
  template <class Record>
  static bool Assign(Record& obj, int32_t Record::*member, std::string_view value) {
    auto parsed = ParseInt(value);
    if (parsed) obj.*member = *parsed;
    return parsed.has_value();
  }
  template <class Record>
  static bool Assign(Record& obj, float Record::*member, std::string_view value) {
    auto parsed = ParseFloat(value);
    if (parsed) obj.*member = *parsed;
    return parsed.has_value();
  }
  template <class Record>
  static bool Assign(Record& obj, std::string Record::*member, std::string_view value) {
    obj.*member = std::string(value);
    return true;
  }
  template <class Record>
  static bool Assign(Record&, OtherField, std::string_view) {
    return false;
  }
};

}  // namespace tiptoe
