#pragma once
// The tables are data assets: filled from a workbook sheet by the import (ISerializable), stored
// as JSON among the resources, and read back at run time.
#include "game/config/excel_sheet.h"
#include "game/config/json_fields.h"

namespace tiptoe {

class ISerializable {
 public:
  virtual ~ISerializable() = default;
  // Fills the asset from one sheet. Appends to the asset's lists and never clears them. Throws
  // SheetError naming the cell that cannot be imported.
  virtual void SerializeObject(const ExcelSheet& table) = 0;
};

class DataAsset : public ISerializable {
 public:
  virtual Json ToJson() const = 0;
};

}  // namespace tiptoe
