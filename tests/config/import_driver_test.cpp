// The import of a whole workbook: the committed balance, and the faults that stop an import
// without writing anything.
#include "tools/import/import_driver.h"

#include <gtest/gtest.h>

#include <functional>

#include "game/config/configs.h"
#include "game/config/excel/excel_tool.h"
#include "game/config/table_types.h"
#include "tests/config/sample_workbook.h"
#include "tests/config/test_support.h"

namespace tiptoe {
namespace {

using test::N;
using test::T;

// Runs workbooks through the import and checks the assets that come out, or the error when none
// may. Fault tests take a fresh sample workbook, break one part through SheetNamed, write it to
// disk and import it over a folder that already holds an asset. Value tests build the assets as a
// map from name to JSON text and parse them back with Table. This helper sends sheets through a
// real file first; if the build fails it records the error and returns an empty map, on which the
// callers' at() then throws.
std::map<std::string, std::string> Assets(const std::vector<WorkbookSheet>& sheets) {
  std::string error;
  auto assets = BuildAssets(test::WriteAndRead(sheets), &error);
  if (!assets) ADD_FAILURE() << error;
  return assets.value_or(std::map<std::string, std::string>{});
}

// Parses one asset back into its table class. A name that is not in the map makes at() throw,
// which fails the test.
template <class T>
T Table(const std::map<std::string, std::string>& assets, const std::string& name) {
  return T::FromJson(ParseJson(assets.at(name)));
}

// Returns a reference into the vector, so edits change the workbook that is about to be written;
// it holds until sheets are added or removed. An unknown name throws, so a misspelt case cannot
// pass by changing nothing.
WorkbookSheet& SheetNamed(std::vector<WorkbookSheet>& sheets, const std::string& name) {
  for (auto& sheet : sheets) {
    if (sheet.name == name) return sheet;
  }
  throw std::runtime_error("no sheet " + name);
}

// Excels/config.xlsx is the balance: designers edit it in a spreadsheet program. What the game
// shows from it beyond what the import itself refuses.
TEST(ImportDriver, TheCommittedWorkbookGivesEveryScreenSomethingToShow) {
  std::string error;
  auto committed = ExcelTool::ReadExcel(std::filesystem::path(TIPTOE_SOURCE_DIR) / "Excels/config.xlsx", &error);
  ASSERT_TRUE(committed) << error;
  const auto assets = BuildAssets(*committed, &error);
  ASSERT_TRUE(assets) << error;
  // Seven tables and the registry make eight assets; the pool and price sheets of the skins share
  // one.
  EXPECT_EQ(assets->size(), 8u);

  // The unlock popup and the item buttons show an item's name and description.
  const auto items = Table<ItemsConfig>(*assets, "Items");
  for (ItemType type : {ItemType::GUN, ItemType::STEALTH_POTION, ItemType::SMALLER_POTION}) {
    EXPECT_FALSE(items.GetItemData(type).name.empty())
        << "Excels/config.xlsx, sheet Items: item " << static_cast<int>(type) << " has no name";
    EXPECT_FALSE(items.GetItemData(type).des.empty())
        << "Excels/config.xlsx, sheet Items: item " << static_cast<int>(type) << " has no description";
  }
  // A skill button offers the next level: each skill needs one beyond the first.
  const auto skills = Table<SkillsConfig>(*assets, "Skills");
  EXPECT_EQ(skills.skills.size(), 3u);
  for (const auto& skill : skills.skills)
    EXPECT_GE(skill.skillDatas.size(), 2u)
        << "Excels/config.xlsx, sheet Skills: skill " << static_cast<int>(skill.type) << " cannot be raised";
}

TEST(ImportDriver, WritesEveryAssetAndTheSameAgain) {
  test::TempDir dir;
  const auto workbook = test::WriteXlsx(dir, "config.xlsx", test::SampleWorkbook());
  std::string error;
  size_t written = 0;
  // The target folder does not exist yet, so this also shows that the import creates it, parents
  // included.
  ASSERT_TRUE(ImportWorkbook(workbook, dir.path() / "out/Data", &error, &written)) << error;
  EXPECT_EQ(written, 8u);
  const std::string levels = test::ReadFile(dir.path() / "out/Data/Levels.json");
  // The second run finds its own earlier output and has to replace it with identical text, so
  // importing an unchanged workbook leaves the assets unchanged.
  ASSERT_TRUE(ImportWorkbook(workbook, dir.path() / "out/Data", &error)) << error;
  EXPECT_EQ(test::ReadFile(dir.path() / "out/Data/Levels.json"), levels);
  size_t files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path() / "out/Data")) {
    EXPECT_EQ(entry.path().extension(), ".json") << entry.path();  // no temporary left behind
    ++files;
  }
  EXPECT_EQ(files, 8u);
  // A workbook that cannot be opened comes back as false, not as an exception.
  EXPECT_FALSE(ImportWorkbook(dir.path() / "missing.xlsx", dir.path() / "out/Data", &error));
}

TEST(ImportDriver, AnyFaultStopsTheImportWithOneNamedErrorAndWritesNothing) {
  // One fault: a label for failure messages, the edit that causes it, and a piece of the error it
  // must produce.
  struct Case {
    const char* what;
    std::function<void(std::vector<WorkbookSheet>&)> change;
    const char* expected;
  };
  // Row 0 of a sheet holds the titles, so rows[5] is row 6 in the messages. On the Levels sheet
  // this also makes rows[i] the row of level i: erasing index 30 removes level 30, and the import
  // finds 31 in its place. Cases that quote a row and column check that a designer can find the
  // cell.
  const std::vector<Case> cases = {
      {"missing column", [](auto& s) { SheetNamed(s, "Chest").rows[0][3] = T("weight"); },
       "sheet \"Chest\", row 2, column \"权重\": no column has this title"},
      {"empty cell", [](auto& s) { SheetNamed(s, "Levels").rows[5][1] = {}; },
       "sheet \"Levels\", row 6, column \"每关过后给的奖励\": the cell is empty"},
      {"unparsable cell", [](auto& s) { SheetNamed(s, "Skills").rows[3][2] = T("abc"); },
       "sheet \"Skills\", row 4, column \"消耗货币\": \"abc\" is not a whole number"},
      {"fraction in an integer column", [](auto& s) { SheetNamed(s, "Luck").rows[2][0] = N(12.5); },
       "sheet \"Luck\", row 3, column \"进度\": \"12.5\" is not a whole number"},
      {"unknown sheet", [](auto& s) { SheetNamed(s, "Configs").rows[2][0] = T("Nope"); },
       "sheet \"Configs\", row 3, column \"pageName\": the workbook has no sheet \"Nope\""},
      {"unknown table type", [](auto& s) { SheetNamed(s, "Configs").rows[1][1] = T("LevelsConfig"); },
       "sheet \"Configs\", row 2, column \"configType\": \"LevelsConfig\" is not a table type"},
      {"asset name leaving the folder", [](auto& s) { SheetNamed(s, "Configs").rows[1][2] = T("../Levels"); },
       "column \"fileName\": \"../Levels\" is not a usable asset name"},
      {"asset named like the registry", [](auto& s) { SheetNamed(s, "Configs").rows[1][2] = T("Configs"); },
       "\"Configs\" is not a usable asset name"},
      {"one asset for two table types", [](auto& s) { SheetNamed(s, "Configs").rows[2][2] = T("Levels"); },
       "row 3, column \"fileName\": asset \"Levels\" is already filled by a LEVELSCONFIG table"},
      {"no registry sheet", [](auto& s) { SheetNamed(s, "Configs").name = "Registry"; },
       "no sheet \"Configs\" listing the tables"},
      {"a table type without an entry", [](auto& s) { SheetNamed(s, "Configs").rows.pop_back(); },
       "sheet \"Configs\": no entry for ITEMSCONFIG"},
      {"a gap in the levels",
       [](auto& s) { SheetNamed(s, "Levels").rows.erase(SheetNamed(s, "Levels").rows.begin() + 30); },
       "sheet \"Levels\": levels must run from 1 without gaps or repeats; found level 31 where level 30 belongs"},
      {"an item that does not exist", [](auto& s) { SheetNamed(s, "Levels").rows[4][3] = N(4); },
       "level 4 unlocks item 4"},
      {"a skill level missing",
       [](auto& s) { SheetNamed(s, "Skills").rows.erase(SheetNamed(s, "Skills").rows.begin() + 2); },
       "skill 1: levels must run from 1"},
      {"luck short of 100", [](auto& s) { SheetNamed(s, "Luck").rows.back()[0] = N(95); },
       "sheet \"Luck\": the luck steps must reach 100"},
      {"a luck step twice", [](auto& s) { SheetNamed(s, "Luck").rows[1][0] = N(30); }, "a luck step is listed twice"},
      {"chest without gold or hidden rows",
       [](auto& s) {
         for (auto& row : SheetNamed(s, "Chest").rows) {
           // The type is tested before the value is read because the title cell holds text, and
           // std::get<double> would throw on it. In the sample this turns the three gold rows and
           // the hidden row into type 2, leaving neither kind.
           if (std::holds_alternative<double>(row[1]) &&
               (std::get<double>(row[1]) == 0 || std::get<double>(row[1]) == 5))
             row[1] = N(2);
         }
       },
       "the chest needs a GOLD (0) or HIDDEN (5) row"},
      {"a chest id twice", [](auto& s) { SheetNamed(s, "Chest").rows[2][0] = N(1); }, "chest id 1 is listed twice"},
      {"negative weight", [](auto& s) { SheetNamed(s, "Chest").rows[2][3] = N(-1); },
       "a draw weight cannot be negative"},
      {"common values missing", [](auto& s) { SheetNamed(s, "Common").rows.resize(1); },
       "sheet \"Common\": no value row"},
      {"an item without a row", [](auto& s) { SheetNamed(s, "Items").rows.pop_back(); }, "no row for item 3"},
      {"a sold pool without a price",
       [](auto& s) { SheetNamed(s, "SkinPrices").rows.erase(SheetNamed(s, "SkinPrices").rows.begin() + 2); },
       "skin pool 2 needs a price row"},
      {"a price for a pool that does not exist", [](auto& s) { SheetNamed(s, "SkinPrices").rows[3][0] = N(9); },
       "sheets \"SkinPools\", \"SkinPrices\": price row for pool 9"},
  };
  for (const auto& c : cases) {
    // A new sample for each round keeps the faults apart; with two in one workbook, the first
    // reported could hide the other.
    std::vector<WorkbookSheet> sheets = test::SampleWorkbook();
    c.change(sheets);
    test::TempDir dir;
    const auto workbook = test::WriteXlsx(dir, "config.xlsx", sheets);
    const auto out = dir.path() / "Data";
    // Puts an earlier import's asset in the target folder, so that the checks below can tell an
    // untouched folder from one that was partly rewritten.
    test::WriteFile(out / "Levels.json", "old");
    std::string error;
    EXPECT_FALSE(ImportWorkbook(workbook, out, &error)) << c.what;
    // The message has to open with the workbook's path, and the next checks want the specific
    // fault in it, all on one line.
    EXPECT_EQ(error.rfind(workbook.string() + ": ", 0), 0u) << c.what << ": " << error;
    EXPECT_NE(error.find(c.expected), std::string::npos) << c.what << ": " << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << c.what;
    EXPECT_EQ(test::ReadFile(out / "Levels.json"), "old") << c.what;
    // Counts the folder's entries. One means just the old Levels.json is there: no other asset was
    // written and no temporary file stayed behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(out), std::filesystem::directory_iterator()), 1)
        << c.what;
  }
}

TEST(ImportDriver, TablesSurviveTheirJson) {
  const auto assets = Assets(test::SampleWorkbook());
  // The registry asset says which table class belongs to which file, so the loop needs no list of
  // its own.
  const Configs registry = Configs::FromJson(ParseJson(assets.at("Configs")));
  for (const auto& entry : registry.configs) {
    const std::string& text = assets.at(entry.fileName);
    // Reads the asset into its table and writes it out again. The comparison is exact, including
    // the two-space indent and the final newline, so a value lost or altered on the way through
    // the table shows up as different text.
    EXPECT_EQ(TableFromJson(entry.configType, ParseJson(text))->ToJson().dump(2) + "\n", text) << entry.fileName;
  }
}

}  // namespace
}  // namespace tiptoe
