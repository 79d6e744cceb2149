/*
 * Loads two sheets of different shape into one table and looks up skins and prices by pool.
 * SerializeObject handles one sheet per call and appends to either skinCosts or skins, so the two
 * sheets may come in either order. Both number the pools from 0 in SkinType, although the price
 * sheet counts them from 1.
 */
#include "game/config/skins_config.h"

namespace tiptoe {

std::vector<SkinData> SkinsConfig::GetSkinDatas(SkinType type) const {
  std::vector<SkinData> pool;
  for (const auto& skin : skins) {
    if (skin.type == type) pool.push_back(skin);
  }
  return pool;
}

SkinCost SkinsConfig::GetSkinCost(SkinType type) const {
  for (const auto& cost : skinCosts) {
    if (cost.type == type) return cost;
  }
  return SkinCost{};
}

void SkinsConfig::SerializeObject(const ExcelSheet& table) {
  if (table.RowCount() <= 1) return;
  // A negative index means that the column is absent, which marks the sheet as the pool sheet.
  if (table.ColumnIndex("id") >= 0) {
    const SheetColumn id = FindColumn(table, "id");
    const SheetColumn price = FindColumn(table, "原价");
    const SheetColumn discount = FindColumn(table, "折扣价格");
    for (size_t r = 1; r < table.RowCount(); ++r) {
      SheetRow row(table, r);
      const int32_t pool = row.Int(id);
      // Subtracting 1 from INT32_MIN would overflow, so that value is caught before the
      // subtraction. Pool 1 becomes type 0, which matches the first title in kPoolTitles.
      if (pool == INT32_MIN) row.Fail(id, "is not a pool number");
      SkinCost cost;
      cost.type = static_cast<SkinType>(pool - 1);
      cost.price = row.Int(price);
      cost.discountPrice = row.Int(discount);
      skinCosts.push_back(cost);
    }
    return;
  }
  std::array<SheetColumn, 4> pools;
  for (size_t i = 0; i < pools.size(); ++i) pools[i] = FindColumn(table, kPoolTitles[i]);
  for (size_t r = 1; r < table.RowCount(); ++r) {
    SheetRow row(table, r);
    std::array<int32_t, 4> ids{};
    // All four cells are read before a skin of this row is added.
    for (size_t i = 0; i < pools.size(); ++i) ids[i] = row.Int(pools[i]);
    // One row gives one skin to each pool: ids 5, 6, 7, 8 become types 0, 1, 2, 3 in that order.
    for (size_t i = 0; i < pools.size(); ++i) skins.push_back(SkinData{static_cast<SkinType>(i), ids[i]});
  }
}

Json SkinsConfig::ToJson() const {
  Json costs = Json::array();
  for (const auto& cost : skinCosts)
    costs.push_back(
        {{"type", static_cast<int32_t>(cost.type)}, {"price", cost.price}, {"discountPrice", cost.discountPrice}});
  Json list = Json::array();
  for (const auto& skin : skins) list.push_back({{"type", static_cast<int32_t>(skin.type)}, {"id", skin.id}});
  return Json{{"skinCosts", std::move(costs)}, {"skins", std::move(list)}};
}

SkinsConfig SkinsConfig::FromJson(const Json& json) {
  SkinsConfig config;
  const Json& costs = JsonArray(json, "skinCosts", "");
  for (size_t i = 0; i < costs.size(); ++i) {
    const std::string where = JsonPath("", "skinCosts", i);
    SkinCost cost;
    cost.type = static_cast<SkinType>(JsonInt(costs[i], "type", where));
    cost.price = JsonInt(costs[i], "price", where);
    cost.discountPrice = JsonInt(costs[i], "discountPrice", where);
    config.skinCosts.push_back(cost);
  }
  const Json& list = JsonArray(json, "skins", "");
  for (size_t i = 0; i < list.size(); ++i) {
    const std::string where = JsonPath("", "skins", i);
    config.skins.push_back(
        SkinData{static_cast<SkinType>(JsonInt(list[i], "type", where)), JsonInt(list[i], "id", where)});
  }
  return config;
}

std::string Skin::GetSkinIconPath(int id) { return std::string(Path) + "img" + std::to_string(id); }

}  // namespace tiptoe
