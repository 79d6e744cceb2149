#pragma once
// The game's balance, as the sheets of Excels/config.xlsx. Edit the numbers here and regenerate
// the workbook with tiptoe-workbook; the build imports it into the data assets.
#include <vector>

#include "tools/workbook/workbook_writer.h"

namespace tiptoe {

std::vector<WorkbookSheet> ShippedWorkbook();

}  // namespace tiptoe
