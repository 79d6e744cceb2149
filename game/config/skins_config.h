#pragma once
// The skin table: which skin ids belong to each of the four pools, and what the pools cost.
// Filled from two sheets: a pool sheet and a price sheet (the one with a column titled "id").
#include <array>
#include <string>
#include <vector>

#include "game/config/config_types.h"
#include "game/config/data_asset.h"
#include "game/config/record_fields.h"

namespace tiptoe {

struct SkinData {
  SkinType type{};
  int32_t id = 0;

  static constexpr std::array<RecordField<SkinData>, 2> Fields() {
    return {{{"type", OtherField{}}, {"id", &SkinData::id}}};
  }
  bool operator==(const SkinData&) const = default;
};

struct SkinCost {
  SkinType type{};
  int32_t price = 0;          // shop price, gold
  int32_t discountPrice = 0;  // price of the end-of-level offer, gold

  static constexpr std::array<RecordField<SkinCost>, 3> Fields() {
    return {{{"type", OtherField{}}, {"price", &SkinCost::price}, {"discountPrice", &SkinCost::discountPrice}}};
  }
  bool operator==(const SkinCost&) const = default;
};

class SkinsConfig : public DataAsset {
 public:
  static constexpr const char* kClassName = "SkinsConfig";

  std::vector<SkinCost> skinCosts;  // in sheet order
  std::vector<SkinData> skins;      // in import order

  // A new list of the pool's skins, in table order; the caller may change it.
  std::vector<SkinData> GetSkinDatas(SkinType type) const;
  // The first price row of the pool; all fields 0 when it has none.
  SkinCost GetSkinCost(SkinType type) const;

  void SerializeObject(const ExcelSheet& table) override;
  Json ToJson() const override;
  static SkinsConfig FromJson(const Json& json);

  static constexpr std::array<const char*, 4> kPoolTitles = {"打折皮肤库1", "打折皮肤库2", "抽奖皮肤库3",
                                                             "幸运皮肤库4"};
};

// The skin icons, "Skin/img" followed by the id.
struct Skin {
  static constexpr const char* Path = "Skin/";
  static constexpr int count = 4;  // skin pools, and pages of the skin shop

  // Resource path of the icon of skin `id` ("Skin/img7").
  static std::string GetSkinIconPath(int id);
};

}  // namespace tiptoe
