#pragma once
// The chest table: the rewards a chest can hold, each with a draw weight.
#include <array>
#include <functional>
#include <vector>

#include "game/config/config_types.h"
#include "game/config/data_asset.h"
#include "game/config/record_fields.h"

namespace tiptoe {

struct ChestData {
  int32_t id = 0;
  ChestRewardType rewardType{};  // may hold a number outside the named values
  int32_t count = 0;             // the gold of a GOLD row
  int32_t weight = 0;

  static constexpr std::array<RecordField<ChestData>, 4> Fields() {
    return {{{"id", &ChestData::id},
             {"rewardType", OtherField{}},
             {"count", &ChestData::count},
             {"weight", &ChestData::weight}}};
  }
  bool operator==(const ChestData&) const = default;
};

class ChestConfig : public DataAsset {
 public:
  static constexpr const char* kClassName = "ChestConfig";

  // Whether the player has unlocked an item card (PlayerData::ItemIsUnlock).
  using ItemUnlocked = std::function<bool(ItemType)>;

  std::vector<ChestData> chestDatas;  // in sheet order

  // A weighted draw among the rows that are not skins and whose item, if any, is unlocked.
  ChestData GetRandomNoSkin(const ItemUnlocked& isUnlocked) const;
  // A weighted draw among all rows whose item, if any, is unlocked; skin rows take part.
  ChestData GetRandomAll(const ItemUnlocked& isUnlocked) const;
  // The weighted draw among `rows`. With no rows there is nothing to win: the result is an
  // all-zero row (a GOLD row of 0 gold) and an error line is written.
  ChestData GetRandom(const std::vector<ChestData>& rows) const;
  // The first row with that id; an all-zero row when none.
  ChestData GetDataById(int id) const;

  void SerializeObject(const ExcelSheet& table) override;
  Json ToJson() const override;
  static ChestConfig FromJson(const Json& json);

 private:
  std::vector<ChestData> Candidates(bool withSkins, const ItemUnlocked& isUnlocked) const;
};

}  // namespace tiptoe
