#pragma once
// A complete, valid balance in the shape of Excels/config.xlsx, for the tests that import a whole
// workbook or break one part of it. It is a fixture, not the game's balance: the committed workbook
// is, and designers change it in a spreadsheet program without touching this.
#include <vector>

#include "tools/workbook/workbook_writer.h"

namespace tiptoe::test {

std::vector<WorkbookSheet> SampleWorkbook();

}  // namespace tiptoe::test
