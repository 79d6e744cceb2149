/*
 * Fills the chest table from a sheet or from JSON and draws rewards from it by weight. Both public
 * draws first filter the table through Candidates, then pass the remaining rows to GetRandom,
 * which hands ids and weights to RandomControllerEx and turns the winning id back into a row. Ids
 * therefore need to be unique: with a duplicate, the first row in the table is returned whichever
 * one won.
 */
#include "game/config/chest_config.h"

#include "engine/core/log.h"
#include "game/config/random_controller_ex.h"

namespace tiptoe {

std::vector<ChestData> ChestConfig::Candidates(bool withSkins, const ItemUnlocked& isUnlocked) const {
  std::vector<ChestData> rows;
  for (const auto& row : chestDatas) {
    if (row.rewardType == ChestRewardType::SKIN && !withSkins) continue;
    // Only rows that give an item card face the unlock test; gold, hidden and unknown reward types
    // pass. An empty `isUnlocked` counts as nothing unlocked, so with rows GOLD, SKIN and GUN a
    // draw without skins is left with GOLD alone.
    if (auto item = ChestRewardItem(row.rewardType)) {
      if (!isUnlocked || !isUnlocked(*item)) continue;
    }
    rows.push_back(row);
  }
  return rows;
}

ChestData ChestConfig::GetRandomNoSkin(const ItemUnlocked& isUnlocked) const {
  return GetRandom(Candidates(false, isUnlocked));
}

ChestData ChestConfig::GetRandomAll(const ItemUnlocked& isUnlocked) const {
  return GetRandom(Candidates(true, isUnlocked));
}

ChestData ChestConfig::GetRandom(const std::vector<ChestData>& rows) const {
  std::vector<int> ids;
  std::vector<int> weights;
  for (const auto& row : rows) {
    ids.push_back(row.id);
    weights.push_back(row.weight);
  }
  const std::vector<int> winner = RandomControllerEx(std::move(ids), std::move(weights)).GetDatas(1);
  if (winner.empty()) {
    Log::Error("chest draw without candidates: the chest table needs a GOLD or HIDDEN row");
    return ChestData{};
  }
  return GetDataById(winner.front());
}

ChestData ChestConfig::GetDataById(int id) const {
  for (const auto& row : chestDatas) {
    if (row.id == id) return row;
  }
  return ChestData{};
}

void ChestConfig::SerializeObject(const ExcelSheet& table) {
  // Row 0 holds the column titles, so a sheet of one row has no data.
  if (table.RowCount() <= 1) return;
  const SheetColumn id = FindColumn(table, "id");
  const SheetColumn type = FindColumn(table, "抽奖类型");
  const SheetColumn count = FindColumn(table, "抽奖道具");
  const SheetColumn weight = FindColumn(table, "权重");
  for (size_t r = 1; r < table.RowCount(); ++r) {
    SheetRow row(table, r);
    ChestData data;
    data.id = row.Int(id);
    // The number is not checked against the named values; an unknown one is kept and drawn like a
    // row without an item.
    data.rewardType = static_cast<ChestRewardType>(row.Int(type));
    data.count = row.Int(count);
    data.weight = row.Int(weight);
    if (data.weight < 0) row.Fail(weight, "a draw weight cannot be negative");
    // Rows are added one by one, so those before a bad cell stay in the list when the import
    // throws.
    chestDatas.push_back(data);
  }
}

Json ChestConfig::ToJson() const {
  Json list = Json::array();
  // The reward type is written as a number, which lets values without a name survive a round trip.
  for (const auto& row : chestDatas)
    list.push_back({{"id", row.id},
                    {"rewardType", static_cast<int32_t>(row.rewardType)},
                    {"count", row.count},
                    {"weight", row.weight}});
  return Json{{"chestDatas", std::move(list)}};
}

ChestConfig ChestConfig::FromJson(const Json& json) {
  ChestConfig config;
  const Json& list = JsonArray(json, "chestDatas", "");
  for (size_t i = 0; i < list.size(); ++i) {
    const std::string where = JsonPath("", "chestDatas", i);
    ChestData row;
    row.id = JsonInt(list[i], "id", where);
    row.rewardType = static_cast<ChestRewardType>(JsonInt(list[i], "rewardType", where));
    row.count = JsonInt(list[i], "count", where);
    row.weight = JsonInt(list[i], "weight", where);
    if (row.weight < 0) throw AssetError(where + ".weight: negative");
    config.chestDatas.push_back(row);
  }
  return config;
}

}  // namespace tiptoe
