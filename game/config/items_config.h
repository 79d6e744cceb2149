#pragma once
// The item table: display name and description of each item card.
#include <array>
#include <string>
#include <vector>

#include "game/config/config_types.h"
#include "game/config/data_asset.h"
#include "game/config/record_fields.h"

namespace tiptoe {

struct ItemData {
  std::string name;
  ItemType type{};
  std::string des;

  static constexpr std::array<RecordField<ItemData>, 3> Fields() {
    return {{{"name", &ItemData::name}, {"type", OtherField{}}, {"des", &ItemData::des}}};
  }
  bool operator==(const ItemData&) const = default;
};

class ItemsConfig : public DataAsset {
 public:
  static constexpr const char* kClassName = "ItemsConfig";

  std::vector<ItemData> items;  // in sheet order

  // The first row of that type; an empty record (no name, type 0, no description) when none.
  ItemData GetItemData(ItemType type) const;

  void SerializeObject(const ExcelSheet& table) override;
  Json ToJson() const override;
  static ItemsConfig FromJson(const Json& json);
};

}  // namespace tiptoe
