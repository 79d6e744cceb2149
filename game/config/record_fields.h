#pragma once
// Field descriptions of the table records, so that a field can be set by its name from cell text
// (ExcelTool::SetValue). A record lists every field once, each with its kind; fields of kinds the
// cell text cannot fill (lists, enumerations, flags) are listed as Other.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace tiptoe {

struct OtherField {};

template <class Record>
struct RecordField {
  std::string_view name;
  std::variant<int32_t Record::*, float Record::*, std::string Record::*, OtherField> member;
};

}  // namespace tiptoe
