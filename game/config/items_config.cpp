/*
 * Holds the item rows and moves them between a sheet, JSON and memory. SerializeObject fills the
 * list from a sheet, ToJson writes it out, and FromJson rebuilds it with checked reads, so the
 * keys in those last two must stay the same.
 */
#include "game/config/items_config.h"

namespace tiptoe {

ItemData ItemsConfig::GetItemData(ItemType type) const {
  for (const auto& item : items) {
    if (item.type == type) return item;
  }
  return ItemData{};
}

void ItemsConfig::SerializeObject(const ExcelSheet& table) {
  // A sheet with only its title row returns before the column lookup and adds nothing.
  if (table.RowCount() <= 1) return;
  const SheetColumn id = FindColumn(table, "道具ID");
  const SheetColumn name = FindColumn(table, "道具名称");
  const SheetColumn des = FindColumn(table, "道具描述");
  for (size_t r = 1; r < table.RowCount(); ++r) {
    SheetRow row(table, r);
    ItemData item;
    // The cell holds the enumeration's number, not its name; JSON stores the same number.
    item.type = static_cast<ItemType>(row.Int(id));
    item.name = row.Text(name);
    item.des = row.Text(des);
    items.push_back(std::move(item));
  }
}

Json ItemsConfig::ToJson() const {
  Json list = Json::array();
  for (const auto& item : items)
    list.push_back({{"name", item.name}, {"type", static_cast<int32_t>(item.type)}, {"des", item.des}});
  return Json{{"items", std::move(list)}};
}

ItemsConfig ItemsConfig::FromJson(const Json& json) {
  ItemsConfig config;
  const Json& list = JsonArray(json, "items", "");
  for (size_t i = 0; i < list.size(); ++i) {
    // Gives errors a path with the row, such as "items[2].type".
    const std::string where = JsonPath("", "items", i);
    ItemData item;
    item.name = JsonString(list[i], "name", where);
    item.type = static_cast<ItemType>(JsonInt(list[i], "type", where));
    item.des = JsonString(list[i], "des", where);
    config.items.push_back(std::move(item));
  }
  return config;
}

}  // namespace tiptoe
