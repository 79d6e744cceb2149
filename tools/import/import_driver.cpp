/*
 * Turns a workbook into JSON texts and writes them out. BuildAssets reads the registry sheet into
 * entries, fills one table for each distinct file name from the sheets its entries name, then
 * checks each table as a whole and dumps it. The helpers report a fault by throwing, and
 * BuildAssets turns that into one error text. ImportWorkbook touches the output folder only after
 * all texts exist, so a bad workbook leaves it as it was.
 */
#include "tools/import/import_driver.h"

#include <algorithm>
#include <memory>
#include <set>
#include <vector>

#include "engine/core/atomic_file.h"
#include "game/config/configs.h"
#include "game/config/excel/excel_tool.h"
#include "game/config/excel_config.h"
#include "game/config/table_types.h"

namespace tiptoe {
namespace {

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// Asset names become file names: plain letters, digits, '_' and '-', and not the registry's.
bool IsPlainAssetName(std::string_view name) {
  // With no dots or slashes allowed, the file made from the name lands directly in the output
  // folder.
  if (name.empty() || name.size() > 100) return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
  });
}

struct Entry {
  ConfigData data;
  // Kept so that BuildAssets can point at this row when two entries clash over a file name.
  size_t row;  // row of the registry sheet
};

// Gives the entries in sheet order. Several may share a file name; BuildAssets joins those into
// one table.
std::vector<Entry> ReadRegistry(const ExcelWorkbook& workbook) {
  const ExcelSheet* sheet = ExcelTool::ReadSheet(&workbook, kRegistrySheet);
  if (!sheet) throw SheetError(workbook.name + ": no sheet " + Quoted(kRegistrySheet) + " listing the tables");
  const SheetColumn page = FindColumn(*sheet, "pageName");
  const SheetColumn type = FindColumn(*sheet, "configType");
  const SheetColumn file = FindColumn(*sheet, "fileName");
  std::vector<Entry> entries;
  // Row 0 holds the titles.
  for (size_t r = 1; r < sheet->RowCount(); ++r) {
    SheetRow row(*sheet, r);
    Entry entry{{}, r};
    entry.data.pageName = row.Text(page);
    const std::string& typeName = row.Text(type);
    auto parsed = GameConfigTypeFromName(typeName);
    // Fail has to end the read here, since the next line needs a parsed type.
    if (!parsed) row.Fail(type, Quoted(typeName) + " is not a table type (LEVELSCONFIG, SKILLSCONFIG, ...)");
    entry.data.configType = *parsed;
    entry.data.fileName = row.Text(file);
    // The registry's own name is refused because BuildAssets stores the registry under it in the
    // same map, which would replace the table.
    if (!IsPlainAssetName(entry.data.fileName) || entry.data.fileName == ExcelConfig::configs)
      row.Fail(file, Quoted(entry.data.fileName) + " is not a usable asset name (letters, digits, _ and -; not " +
                         Quoted(ExcelConfig::configs) + ")");
    // Checked here so that BuildAssets can use the sheet without testing for null.
    if (!ExcelTool::ReadSheet(&workbook, entry.data.pageName))
      row.Fail(page, "the workbook has no sheet " + Quoted(entry.data.pageName));
    entries.push_back(std::move(entry));
  }
  std::set<GameConfigType> present;
  for (const auto& entry : entries) present.insert(entry.data.configType);
  // Counts on the enum running from 0 without holes. A registry with no entries fails here too, at
  // type 0.
  for (int t = 0; t < kGameConfigTypeCount; ++t) {
    const auto configType = static_cast<GameConfigType>(t);
    if (!present.count(configType))
      throw SheetError::OnSheet(
          *sheet, "no entry for " + std::string(GameConfigTypeName(configType)) + ": the game needs all seven tables");
  }
  return entries;
}

// The sheets an asset was filled from, for messages about the whole table.
struct Asset {
  GameConfigType type;
  std::unique_ptr<DataAsset> table;
  // Borrowed from the workbook, which must outlive the asset. BuildAssets adds one before any
  // check runs, so FailTable can take the first.
  std::vector<const ExcelSheet*> sheets;
};

[[noreturn]] void FailTable(const Asset& asset, const std::string& what) {
  const ExcelSheet& first = *asset.sheets.front();
  std::string names;
  for (const ExcelSheet* sheet : asset.sheets) names += (names.empty() ? "" : ", ") + Quoted(sheet->name);
  throw SheetError(first.workbook + ": sheet" + (asset.sheets.size() > 1 ? "s " : " ") + names + ": " + what);
}

// The checks of a whole table that the game relies on and no single row shows.
void CheckTable(const Asset& asset) {
  // The casts below rely on type matching the class of table; BuildAssets sets both from the same
  // entry.
  switch (asset.type) {
    case GameConfigType::LEVELSCONFIG: {
      const auto& rows = static_cast<const LevelsConfig&>(*asset.table).rewards;
      if (rows.empty()) FailTable(asset, "no levels");
      for (size_t i = 0; i < rows.size(); ++i) {
        // Place i must hold level i + 1. Levels 1, 2, 4 stop at i = 2: found level 4 where level 3
        // belongs.
        if (rows[i].level != static_cast<int32_t>(i + 1))
          FailTable(asset, "levels must run from 1 without gaps or repeats; found level " +
                               std::to_string(rows[i].level) + " where level " + std::to_string(i + 1) + " belongs");
        if (rows[i].unLockItem < 0 || rows[i].unLockItem > 3)
          FailTable(asset, "level " + std::to_string(rows[i].level) + " unlocks item " +
                               std::to_string(rows[i].unLockItem) + ", not 0 or an item 1 to 3");
        if (rows[i].levelReward < 0)
          FailTable(asset, "level " + std::to_string(rows[i].level) + " has a negative reward");
      }
      break;
    }
    case GameConfigType::SKILLSCONFIG: {
      const auto& table = static_cast<const SkillsConfig&>(*asset.table);
      for (SkillType type : {SkillType::GOLD_BONUS, SkillType::SPEED_BONUS, SkillType::OFFLINE_BONUS}) {
        const SkillData data = table.GetSkillData(type);
        const std::string name = "skill " + std::to_string(static_cast<int>(type));
        if (data.skillDatas.empty()) FailTable(asset, name + " has no levels");
        for (size_t i = 0; i < data.skillDatas.size(); ++i) {
          // The same rule as for the levels table, but each skill starts again at 1.
          if (data.skillDatas[i].level != static_cast<int32_t>(i + 1))
            FailTable(asset, name + ": levels must run from 1 without gaps or repeats");
        }
      }
      break;
    }
    case GameConfigType::LUCKCONFIG: {
      const auto& steps = static_cast<const LuckConfig&>(*asset.table).luckSteps;
      // The empty test comes first because back() needs an element. Steps ending in 90 fail, steps
      // ending in 100 pass.
      if (steps.empty() || steps.back() < 100) FailTable(asset, "the luck steps must reach 100");
      // Compares neighbours, so it counts on equal steps standing side by side: 20, 50, 50, 100
      // fails.
      if (std::adjacent_find(steps.begin(), steps.end()) != steps.end())
        FailTable(asset, "a luck step is listed twice");
      break;
    }
    case GameConfigType::SKINSCONFIG: {
      const auto& table = static_cast<const SkinsConfig&>(*asset.table);
      // Pools count from 0 in code and from 1 in messages, hence the + 1 in the texts.
      for (int pool = 0; pool < Skin::count; ++pool) {
        if (table.GetSkinDatas(static_cast<SkinType>(pool)).empty())
          FailTable(asset, "skin pool " + std::to_string(pool + 1) + " has no skins");
      }
      // The shop and the end-of-level offer sell the two discount pools; a missing price would
      // give their skins away.
      for (SkinType sold : {SkinType::DISCOUNT_SKIN1, SkinType::DISCOUNT_SKIN2}) {
        if (table.GetSkinCost(sold).price <= 0)
          FailTable(asset, "skin pool " + std::to_string(static_cast<int>(sold) + 1) +
                               " needs a price row with a price above 0");
      }
      // Walks the raw price rows, because the lookups above ask only for known pools and would
      // pass over a row for pool 5.
      for (const auto& cost : table.skinCosts) {
        if (static_cast<int32_t>(cost.type) < 0 || static_cast<int32_t>(cost.type) >= Skin::count)
          FailTable(asset,
                    "price row for pool " + std::to_string(static_cast<int32_t>(cost.type) + 1) + ": pools are 1 to 4");
      }
      break;
    }
    case GameConfigType::COMMONCONFIG: {
      for (const ExcelSheet* sheet : asset.sheets) {
        // The titles take one row, so a sheet needs at least two. Each sheet is tested by itself.
        if (sheet->RowCount() < 2) FailTable(asset, "no value row below the titles");
      }
      break;
    }
    case GameConfigType::CHESTCONFIG: {
      const auto& rows = static_cast<const ChestConfig&>(*asset.table).chestDatas;
      std::set<int32_t> ids;
      bool alwaysDrawable = false;
      for (const auto& row : rows) {
        if (!ids.insert(row.id).second) FailTable(asset, "chest id " + std::to_string(row.id) + " is listed twice");
        if (row.rewardType == ChestRewardType::GOLD || row.rewardType == ChestRewardType::HIDDEN) alwaysDrawable = true;
      }
      // An empty chest table fails here as well, since no row has set the flag.
      if (!alwaysDrawable) FailTable(asset, "the chest needs a GOLD (0) or HIDDEN (5) row, which every draw admits");
      break;
    }
    case GameConfigType::ITEMSCONFIG: {
      const auto& table = static_cast<const ItemsConfig&>(*asset.table);
      for (ItemType type : {ItemType::GUN, ItemType::STEALTH_POTION, ItemType::SMALLER_POTION}) {
        // A missing row shows in the lookup giving back another type than the one asked for.
        if (table.GetItemData(type).type != type)
          FailTable(asset, "no row for item " + std::to_string(static_cast<int>(type)));
      }
      break;
    }
  }
}

std::string Dump(const Json& json) {
  // Cell texts are outside input: a byte sequence that is not UTF-8 is replaced, not a crash.
  return json.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

}  // namespace

std::optional<std::map<std::string, std::string>> BuildAssets(const ExcelWorkbook& workbook, std::string* error) {
  try {
    const std::vector<Entry> entries = ReadRegistry(workbook);
    std::map<std::string, Asset> assets;
    Configs registry;
    for (const auto& entry : entries) {
      const ExcelSheet* sheet = ExcelTool::ReadSheet(&workbook, entry.data.pageName);
      // The first entry with a file name creates the asset and later ones find it, so two entries
      // with the same name and type fill one table from two sheets.
      auto [it, added] = assets.try_emplace(entry.data.fileName);
      Asset& asset = it->second;
      if (added) {
        asset.type = entry.data.configType;
        asset.table = CreateTable(entry.data.configType);
      } else if (asset.type != entry.data.configType) {
        const ExcelSheet& registrySheet = *workbook.Find(kRegistrySheet);
        throw SheetError::At(registrySheet, entry.row, "fileName",
                             "asset " + Quoted(entry.data.fileName) + " is already filled by a " +
                                 std::string(GameConfigTypeName(asset.type)) + " table");
      }
      asset.sheets.push_back(sheet);
      asset.table->SerializeObject(*sheet);
      registry.configs.push_back(entry.data);
    }
    std::map<std::string, std::string> texts;
    // Runs after all entries are read, because a table filled from several sheets is complete only
    // then.
    for (const auto& [name, asset] : assets) {
      CheckTable(asset);
      texts[name] = Dump(asset.table->ToJson());
    }
    texts[ExcelConfig::configs] = Dump(registry.ToJson());
    return texts;
  } catch (const SheetError& e) {
    if (error) *error = e.what();
  } catch (const std::exception& e) {
    if (error) *error = workbook.name + ": " + e.what();
  }
  return std::nullopt;
}

bool ImportWorkbook(const std::filesystem::path& workbook, const std::filesystem::path& outDir, std::string* error,
                    size_t* written) {
  // Set before anything can fail, so the caller's count is valid on each return.
  if (written) *written = 0;
  auto excel = ExcelTool::ReadExcel(workbook, error);
  if (!excel) return false;
  auto assets = BuildAssets(*excel, error);
  if (!assets) return false;
  std::error_code ec;
  std::filesystem::create_directories(outDir, ec);
  // The error code is tested, not the return value, which is also false when the folder already
  // exists.
  if (ec) {
    if (error) *error = "cannot create " + outDir.string() + ": " + ec.message();
    return false;
  }
  for (const auto& [name, text] : *assets) {
    if (!WriteFileAtomically(outDir / (name + ".json"), text, error)) return false;
    // Counts finished files, so after a failed write it tells how many were replaced.
    if (written) ++*written;
  }
  return true;
}

}  // namespace tiptoe
