// The workbook reader against files written by libxlsxwriter, a hand-made workbook laid out the
// way LibreOffice and Excel write theirs, and broken archives.
#include "game/config/excel/xlsx_reader.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <xlsxwriter.h>

#include "game/config/excel/excel_tool.h"
#include "tests/config/test_support.h"

namespace tiptoe {
namespace {

using test::N;
using test::T;

// Each value comes back as text whatever its cell type. 1e20 is written out in full digits without
// an exponent, 1.0 / 3 stops at sixteen digits, booleans become TRUE and FALSE, and the blanks
// around "a b" survive. The unset middle cell of the last row must come back as "" so that "right"
// keeps column 2.
TEST(XlsxReader, ReadsCellsAsTheirPlainText) {
  ExcelWorkbook workbook = test::WriteAndRead({{"数值",
                                                {{T("关卡ID"), T("奖励"), T("标记")},
                                                 {N(100), N(0.05), N(12.5)},
                                                 {N(-3), N(1e20), N(1.0 / 3)},
                                                 {WorkbookCell(true), WorkbookCell(false), T("  a b ")},
                                                 {T("left"), {}, T("right")}}}});
  ASSERT_EQ(workbook.sheets.size(), 1u);
  const ExcelSheet& sheet = workbook.sheets[0];
  EXPECT_EQ(sheet.name, "数值");
  const std::vector<std::vector<std::string>> expected = {
      {"关卡ID", "奖励", "标记"},  {"100", "0.05", "12.5"}, {"-3", "100000000000000000000", "0.3333333333333333"},
      {"TRUE", "FALSE", "  a b "}, {"left", "", "right"},
  };
  EXPECT_EQ(sheet.rows, expected);
  // The index is zero-based: the second header gives 1.
  EXPECT_EQ(sheet.ColumnIndex("奖励"), 1);
}

// Empty rows are kept so that a row's index still matches its place in the sheet. In "Second" the
// value 7 sits in the fourth row behind two unset cells, so it must be found at Cell(3, 2), with
// rows 1 and 2 present but empty.
TEST(XlsxReader, KeepsEmptyRowsAndFindsSheetsByName) {
  ExcelWorkbook workbook =
      test::WriteAndRead({{"First", {{T("a")}}}, {"Second", {{T("title")}, {}, {}, {{}, {}, N(7)}}}, {"Empty", {}}});
  ASSERT_EQ(workbook.sheets.size(), 3u);
  const ExcelSheet* second = ExcelTool::ReadSheet(&workbook, "Second");
  ASSERT_NE(second, nullptr);
  ASSERT_EQ(second->RowCount(), 4u);
  EXPECT_TRUE(second->rows[1].empty());
  EXPECT_EQ(second->Cell(3, 2), "7");
  EXPECT_EQ(second->Cell(3, 0), "");
  // Reading outside the sheet gives an empty text rather than a fault, so callers need no bounds
  // check before Cell.
  EXPECT_EQ(second->Cell(9, 9), "");
  EXPECT_EQ(ExcelTool::ReadSheet(&workbook, "Empty")->RowCount(), 0u);
  // Sheet names match by exact case, and a null workbook below gives null just as an unknown name
  // does.
  EXPECT_EQ(ExcelTool::ReadSheet(&workbook, "second"), nullptr);
  EXPECT_EQ(ExcelTool::ReadSheet(nullptr, "Second"), nullptr);
}

TEST(XlsxReader, JoinsRichTextRuns) {
  test::TempDir dir;
  const std::string file = (dir.path() / "rich.xlsx").string();
  lxw_workbook* workbook = workbook_new(file.c_str());
  lxw_worksheet* sheet = workbook_add_worksheet(workbook, "Rich");
  lxw_format* bold = workbook_add_format(workbook);
  format_set_bold(bold);
  // The library's struct holds a plain char*, hence the casts on the literals. A null format means
  // the run has no formatting of its own.
  lxw_rich_string_tuple first = {bold, const_cast<char*>("每关")};
  lxw_rich_string_tuple second = {nullptr, const_cast<char*>("过后给的奖励")};
  // The library finds the end of the run list by the closing nullptr, so it must stay last.
  lxw_rich_string_tuple* runs[] = {&first, &second, nullptr};
  ASSERT_EQ(worksheet_write_rich_string(sheet, 0, 0, runs, nullptr), LXW_NO_ERROR);
  // Closing is what writes the file, and it also frees the workbook with its sheet and format. It
  // has to come before the read, and none of those pointers may be used after it.
  ASSERT_EQ(workbook_close(workbook), LXW_NO_ERROR);

  std::string error;
  auto read = ExcelTool::ReadExcel(std::filesystem::path(file), &error);
  ASSERT_TRUE(read) << error;
  EXPECT_EQ(read->sheets[0].Cell(0, 0), "每关过后给的奖励");
}

TEST(XlsxReader, OpensAReadOnlyFile) {
  test::TempDir dir;
  const auto file = test::WriteXlsx(dir, "locked.xlsx", {{"S", {{T("x")}}}});
  // Mode 0444 takes away write permission, so an open that asks for writing would be refused for
  // an ordinary user.
  ASSERT_EQ(::chmod(file.c_str(), 0444), 0);
  std::string error;
  auto sheet = ExcelTool::ReadSheet(file, "S", &error);
  ASSERT_TRUE(sheet) << error;
  EXPECT_EQ(sheet->Cell(0, 0), "x");
  // A missing sheet in a readable file is an error too, and its text quotes the sheet name so the
  // message can be told from a file error.
  EXPECT_FALSE(ExcelTool::ReadSheet(file, "Missing", &error));
  EXPECT_NE(error.find("no sheet \"Missing\""), std::string::npos) << error;
}

TEST(XlsxReader, MissingFileIsAnErrorNamingIt) {
  std::string error;
  EXPECT_FALSE(ExcelTool::ReadExcel(std::filesystem::path("/nonexistent/config.xlsx"), &error));
  EXPECT_NE(error.find("/nonexistent/config.xlsx"), std::string::npos) << error;
}

// A workbook as other writers lay it out: found through _rels/.rels, prefixed element names, a
// relationships prefix other than r:, inline strings, formula text results, error values,
// shared strings with rich runs and phonetic hints, cells and rows without references, and
// sheet parts that are not in sheet order.
std::vector<std::pair<std::string, std::string>> OtherWriterParts() {
  // Both namespaces are spliced into the raw strings below. The relationships one also serves as
  // the stem of the Type values, such as rels + "/worksheet".
  const std::string main = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
  const std::string rels = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
  // The parts form a chain. _rels/.rels leads to book/main.xml, its sheets carry rId7 and rId3,
  // and book/_rels/main.xml.rels turns these into sheets/b.xml for "Levels" and sheets/a.xml for
  // the second sheet. One target is relative to book/ and holds a ".." to fold, the other starts
  // at the archive root with "/". The external hyperlink names no part of the archive and must not
  // stop the read. Tests below replace parts by these exact names, so a renamed part has to be
  // renamed there as well.
  return {
      {"[Content_Types].xml",
       R"(<?xml version="1.0" encoding="UTF-8"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"/>)"},
      {"_rels/.rels",
       R"(<?xml version="1.0" encoding="UTF-8"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">
  <Relationship Id="rId1" Type=")" +
           rels + R"(/officeDocument" Target="book/main.xml"/>
</Relationships>)"},
      {"book/main.xml",
       R"(<?xml version="1.0" encoding="UTF-8"?>
<x:workbook xmlns:x=")" +
           main + R"(" xmlns:rel=")" + rels + R"(">
  <x:sheets>
    <x:sheet name="Levels" sheetId="1" rel:id="rId7"/>
    <x:sheet name="备注" sheetId="2" state="hidden" rel:id="rId3"/>
  </x:sheets>
</x:workbook>)"},
      {"book/_rels/main.xml.rels",
       R"(<?xml version="1.0" encoding="UTF-8"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">
  <Relationship Id="rId3" Type=")" +
           rels + R"(/worksheet" Target="sheets/../sheets/a.xml"/>
  <Relationship Id="rId7" Type=")" +
           rels + R"(/worksheet" Target="/book/sheets/b.xml"/>
  <Relationship Id="rId9" Type=")" +
           rels + R"(/sharedStrings" Target="strings.xml"/>
  <Relationship Id="rId10" Type=")" +
           rels + R"(/hyperlink" Target="http://example.invalid/" TargetMode="External"/>
</Relationships>)"},
      {"book/strings.xml",
       R"(<?xml version="1.0" encoding="UTF-8"?>
<sst xmlns=")" +
           main + R"(" count="3" uniqueCount="3">
  <si><t>关卡ID</t></si>
  <si><r><rPr><b/></rPr><t>每关</t></r><r><t xml:space="preserve">过后给的奖励</t></r><rPh sb="0" eb="1"><t>かな</t></rPh></si>
  <si><t>line_x000D_break _x005F_x0041_ </t></si>
</sst>)"},
      {"book/sheets/b.xml",
       R"(<?xml version="1.0" encoding="UTF-8"?>
<worksheet xmlns=")" +
           main + R"(" xmlns:r=")" + rels + R"(">
  <dimension ref="A1:E4"/>
  <sheetData>
    <row r="1" spans="1:5"><c r="A1" t="s"><v>0</v></c><c r="B1" t="s"><v>1</v></c><c r="C1" t="inlineStr"><is><t>看广告后奖励</t></is></c><c r="E1" t="inlineStr"><is><r><t>boss</t></r><r><t>出现</t></r></is></c></row>
    <row r="2"><c r="A2" s="1" t="n"><v>1</v></c><c r="B2"><v>1.0E2</v></c><c r="C2" t="str"><f>B2*3</f><v>300</v></c><c r="D2" s="2" t="n"/><c r="E2" t="b"><v>1</v></c></row>
    <row r="3" customFormat="1" s="4"/>
    <row r="4"><c><v>0.10000000000000001</v></c><c t="e"><v>#DIV/0!</v></c><c t="s"><v>2</v></c></row>
    <row r="1048576"><c r="XFD1048576" s="3"/></row>
  </sheetData>
</worksheet>)"},
      {"book/sheets/a.xml",
       R"(<?xml version="1.0" encoding="UTF-8"?>
<x:worksheet xmlns:x=")" +
           main + R"(">
  <x:sheetData>
    <x:row><x:c t="inlineStr"><x:is><x:t>note</x:t></x:is></x:c></x:row>
    <x:row><x:c><x:v>5</x:v></x:c><x:c t="d"><x:v>2026-01-01T00:00:00</x:v></x:c></x:row>
  </x:sheetData>
</x:worksheet>)"},
  };
}

TEST(XlsxReader, ReadsWorkbooksLaidOutByOtherWriters) {
  std::string error;
  auto workbook = ReadXlsx(test::ZipParts(OtherWriterParts()), "other.xlsx", &error);
  ASSERT_TRUE(workbook) << error;
  // The hidden sheet counts too, and the order is that of the workbook's sheet list, not of the
  // parts or the relationship ids.
  ASSERT_EQ(workbook->sheets.size(), 2u);
  EXPECT_EQ(workbook->sheets[0].name, "Levels");
  // Row 1 has no D1, so "" fills the gap, and the phonetic hint is left out of the second header.
  // In row 2, 1.0E2 becomes 100, the formula cell gives its stored result 300, and D2 has no
  // value. Row 4 has cells without references, which take columns A, B and C in turn. Its last
  // text decodes _x000D_ to a carriage return and _x005F_ to an underscore, leaving _x0041_ as
  // literal text. The styled but empty cell in row 1048576 adds no rows, so the result ends at row
  // 4.
  const std::vector<std::vector<std::string>> levels = {
      {"关卡ID", "每关过后给的奖励", "看广告后奖励", "", "boss出现"},
      {"1", "100", "300", "", "TRUE"},
      {},
      {"0.1", "#DIV/0!", "line\rbreak _x0041_ "},
  };
  EXPECT_EQ(workbook->sheets[0].rows, levels);
  // Rows without numbers follow on from the top, and a cell of type "d" keeps its ISO date text
  // unchanged.
  const std::vector<std::vector<std::string>> notes = {{"note"}, {"5", "2026-01-01T00:00:00"}};
  EXPECT_EQ(workbook->Find("备注")->rows, notes);
}

// One input that must be refused. The bytes are the complete file, and "what" labels the case when
// a check fails.
struct BrokenCase {
  const char* what;
  std::string bytes;
  const char* expected;  // part of the error
};

// Builds the valid workbook with the rows of "Levels" replaced, so that an error comes from the
// given XML and not from the rest. The text goes inside sheetData and must not bring its own
// wrapper.
std::string WithSheet(const std::string& sheetData, const std::string& strings = "") {
  auto parts = OtherWriterParts();
  for (auto& [name, content] : parts) {
    if (name == "book/sheets/b.xml")
      content = R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>)" +
                sheetData + "</sheetData></worksheet>";
    // An empty argument means keep the valid three-string table, so an empty strings part cannot
    // be made through this helper.
    if (name == "book/strings.xml" && !strings.empty()) content = strings;
  }
  return test::ZipParts(parts);
}

// Replaces one complete part of the valid workbook. The name must be one that OtherWriterParts
// lists, since any other name changes nothing and yields a workbook that reads without error.
std::string WithPart(const std::string& part, const std::string& content) {
  auto parts = OtherWriterParts();
  for (auto& [name, text] : parts) {
    if (name == part) text = content;
  }
  return test::ZipParts(parts);
}

TEST(XlsxReader, RefusesBrokenWorkbooksWithANamedError) {
  const std::string rels = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
  // The cases run from the archive inwards to single cells. Without a _rels/.rels the reader falls
  // back to xl/workbook.xml, which is why the empty file reports that name. A target that climbs
  // above the archive root counts as no part at all. The string table holds indexes 0 to 2, so 99
  // and -1 both miss. 1e999 overflows a double, ABCD has one letter more than the last column XFD,
  // and row 1048577 is one past the last row, 1048576.
  std::vector<BrokenCase> cases = {
      {"not a zip", "PK\x03\x04 this is not really a zip", "not a workbook"},
      {"empty file", "", "no part xl/workbook.xml"},
      {"zip without a workbook", test::ZipParts({{"hello.txt", "hi"}}), "no part xl/workbook.xml"},
      {"broken workbook XML", WithPart("book/main.xml", "<workbook><sheets>"), "book/main.xml: XML error"},
      {"not a workbook element", WithPart("book/main.xml", "<other/>"), "is not a workbook"},
      {"sheet without a part", WithPart("book/_rels/main.xml.rels", "<Relationships/>"),
       "sheet \"Levels\" has no part"},
      {"part outside the archive",
       WithPart("book/_rels/main.xml.rels", "<Relationships><Relationship Id=\"rId7\" Type=\"" + rels +
                                                "/worksheet\" Target=\"../../../etc/passwd\"/></Relationships>"),
       "sheet \"Levels\" has no part"},
      {"missing sheet part",
       WithPart("book/_rels/main.xml.rels", "<Relationships><Relationship Id=\"rId7\" Type=\"" + rels +
                                                "/worksheet\" Target=\"nowhere.xml\"/></Relationships>"),
       "no part book/nowhere.xml"},
      {"shared string out of range", WithSheet(R"(<row r="1"><c r="B1" t="s"><v>99</v></c></row>)"),
       "sheet \"Levels\", cell B1: no shared string 99"},
      {"negative shared string", WithSheet(R"(<row r="2"><c r="A2" t="s"><v>-1</v></c></row>)"),
       "cell A2: no shared string -1"},
      {"number that is not one", WithSheet(R"(<row r="3"><c r="C3"><v>12abc</v></c></row>)"),
       "cell C3: \"12abc\" is not a number"},
      {"infinite number", WithSheet(R"(<row r="1"><c r="A1"><v>1e999</v></c></row>)"), "is not a number"},
      {"bad boolean", WithSheet(R"(<row r="1"><c r="A1" t="b"><v>2</v></c></row>)"), "\"2\" is not a boolean"},
      {"unknown cell type", WithSheet(R"(<row r="1"><c r="A1" t="zz"><v>2</v></c></row>)"), "unknown cell type \"zz\""},
      {"bad cell reference", WithSheet(R"(<row r="1"><c r="1A"><v>2</v></c></row>)"), "bad cell reference \"1A\""},
      {"column beyond any spreadsheet", WithSheet(R"(<row r="1"><c r="ABCD1"><v>2</v></c></row>)"),
       "bad cell reference"},
      {"bad row number", WithSheet(R"(<row r="x"><c r="A1"><v>2</v></c></row>)"), "bad row number \"x\""},
      {"row beyond any spreadsheet", WithSheet(R"(<row r="1048577"><c r="A1"><v>2</v></c></row>)"), "bad row number"},
      {"broken shared strings", WithSheet("", "<sst><si><t>open"), "book/strings.xml: XML error"},
      {"broken sheet XML", WithSheet("<row r=\"1\"><c r=\"A1\"><v>1</v></row>"), "book/sheets/b.xml: XML error"},
  };
  for (const auto& c : cases) {
    // A fresh string for each case keeps an earlier message from satisfying the checks below.
    std::string error;
    auto workbook = ReadXlsx(c.bytes, "broken.xlsx", &error);
    EXPECT_FALSE(workbook) << c.what;
    // Searching backwards from position 0 can match only at the start, so this is a prefix test:
    // the message must begin with the name passed to ReadXlsx.
    EXPECT_EQ(error.rfind("broken.xlsx: ", 0), 0u) << c.what << ": " << error;
    EXPECT_NE(error.find(c.expected), std::string::npos) << c.what << ": " << error;
  }
}

TEST(XlsxReader, BoundsEverySize) {
  // A single value far to the right or far down still makes the reader fill in what lies before
  // it: 25 cells in front of Z1, 499 rows above A500. The limits must therefore look at positions
  // and not at the number of values present.
  const std::string wideCell = WithSheet(R"(<row r="1"><c r="Z1"><v>1</v></c></row>)");
  const std::string deepCell = WithSheet(R"(<row r="500"><c r="A500"><v>1</v></c></row>)");
  // Three values in column J make three rows of ten cells. After two rows the count is 20, within
  // the limit of 25, and the third brings it to 30. The case fails as it should only if the filler
  // cells are counted.
  const std::string manyCells = WithSheet(
      R"(<row r="1"><c r="J1"><v>1</v></c></row><row r="2"><c r="J2"><v>1</v></c></row><row r="3"><c r="J3"><v>1</v></c></row>)");
  const std::string longText =
      WithSheet(R"(<row r="1"><c r="A1" t="inlineStr"><is><t>)" + std::string(5000, 'x') + R"(</t></is></c></row>)");
  // The bytes are held by reference, so they must be named strings that outlive the list. The
  // limits are copied.
  struct Bound {
    const char* what;
    const std::string& bytes;
    XlsxLimits limits;
    const char* expected;
  };
  // Each of these objects changes one field and leaves the others at their defaults, so a refusal
  // can be traced to that one bound.
  XlsxLimits columns;
  columns.maxColumns = 10;
  XlsxLimits rows;
  rows.maxRows = 100;
  XlsxLimits cells;
  cells.maxCells = 25;
  XlsxLimits text;
  text.maxTextBytes = 1000;
  XlsxLimits part;
  part.maxPartBytes = 200;
  XlsxLimits total;
  total.maxTotalBytes = 1000;
  XlsxLimits file;
  file.maxFileBytes = 100;
  XlsxLimits strings;
  strings.maxSharedStrings = 2;
  XlsxLimits entries;
  entries.maxZipEntries = 3;
  XlsxLimits sheets;
  sheets.maxSheets = 1;
  // The unchanged workbook is enough for the remaining bounds: it has seven archive entries
  // against a limit of 3, three shared strings against 2, and two sheets against 1.
  const std::string plain = test::ZipParts(OtherWriterParts());
  const std::vector<Bound> bounds = {
      {"columns", wideCell, columns, "cell Z1: beyond column 10"},
      {"rows", deepCell, rows, "cell A500: beyond row 100"},
      {"cells", manyCells, cells, "too many cells"},
      {"text", longText, text, "too much text"},
      {"part", plain, part, "is larger than 200 bytes"},
      {"total", plain, total, "unpacks to more than the workbook may hold"},
      {"file", plain, file, "larger than 100 bytes"},
      {"shared strings", plain, strings, "more than 2 strings"},
      {"zip entries", plain, entries, "more than 3 entries"},
      {"sheets", plain, sheets, "more than 1 sheets"},
  };
  for (const auto& b : bounds) {
    std::string error;
    EXPECT_FALSE(ReadXlsx(b.bytes, "big.xlsx", &error, b.limits)) << b.what;
    EXPECT_NE(error.find(b.expected), std::string::npos) << b.what << ": " << error;
    // The same bytes must read under the default limits. This shows that the refusal above came
    // from the lowered bound and not from a broken input.
    EXPECT_TRUE(ReadXlsx(b.bytes, "big.xlsx", &error)) << b.what << " within the default bounds: " << error;
  }
}

TEST(XlsxReader, NumberTextIsTheShortestPlainForm) {
  // 0.050000000000000003 and 0.05 parse to the same double, so both print in the shorter form.
  // Minus zero loses its sign, surrounding blanks are dropped and a leading plus is accepted.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"100", "100"}, {"1.0E2", "100"},   {"0.05", "0.05"},  {"0.050000000000000003", "0.05"},
      {"-0", "0"},    {"-12.5", "-12.5"}, {"1E-3", "0.001"}, {"123456789012", "123456789012"},
      {" 7 ", "7"},   {"+3", "3"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(NumberText(in).value_or("<none>"), out) << in;
  // Several of these would pass a plain strtod, which takes nan, inf and 0x10, so the function has
  // to refuse them itself.
  for (const char* bad : {"", "abc", "1,5", "nan", "inf", "--1", "0x10"}) EXPECT_FALSE(NumberText(bad)) << bad;
}

TEST(XlsxReader, DecodesEscapedCharacters) {
  // Neighbouring escapes do not share an underscore: the first one's closing mark is followed by
  // the second one's opening mark.
  EXPECT_EQ(DecodeEscapes("a_x000D__x000A_b"), "a\r\nb");
  // Decoded output is not scanned again. _x005F_ gives an underscore, and the x0041_ after it
  // stays text instead of turning into "A".
  EXPECT_EQ(DecodeEscapes("_x005F_x0041_"), "_x0041_");
  // The two halves of a surrogate pair are joined before encoding: D83D and DE00 make U+1F600,
  // which takes four bytes in UTF-8.
  EXPECT_EQ(DecodeEscapes("_xD83D__xDE00_"), "\xF0\x9F\x98\x80");
  // Half a pair has no UTF-8 form, so the escape is left as written.
  EXPECT_EQ(DecodeEscapes("_xD83D_ alone"), "_xD83D_ alone");
  // G is not a hex digit and _x12 ends too early, so neither counts as an escape.
  EXPECT_EQ(DecodeEscapes("_x12G4_ and _x12"), "_x12G4_ and _x12");
}

}  // namespace
}  // namespace tiptoe
