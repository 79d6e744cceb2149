#pragma once
// The level table: the gold paid for each level and the markers of the level strip.
#include <array>
#include <string>
#include <vector>

#include "game/config/data_asset.h"
#include "game/config/record_fields.h"

namespace tiptoe {

struct LevelData {
  int32_t level = 0;
  int32_t levelReward = 0;
  int32_t ADReward = 0;    // stored with the row; the game pays the advert reward by a multiplier
  int32_t unLockItem = 0;  // 0, or the ItemType number this level introduces
  bool bossLevel = false;

  static constexpr std::array<RecordField<LevelData>, 5> Fields() {
    return {{{"level", &LevelData::level},
             {"levelReward", &LevelData::levelReward},
             {"ADReward", &LevelData::ADReward},
             {"unLockItem", &LevelData::unLockItem},
             {"bossLevel", OtherField{}}}};
  }
  bool operator==(const LevelData&) const = default;
};

class LevelsConfig : public DataAsset {
 public:
  static constexpr const char* kClassName = "LevelsConfig";

  // Past the last row the level number keeps growing (later levels replay earlier scenes), so the
  // table repeats its last kRepeatBlock rows (all rows when it has fewer) in order, for ever:
  // with 60 rows and a block of 10, level 61 reads row 51, level 70 row 60, level 71 row 51
  // again, so a boss on every tenth floor stays on every tenth floor. A repeated row carries the asked level number and
  // unlocks no item: every item is introduced once, by the authored rows. Levels below 1 read the first row; an empty
  // table gives an all-zero row.
  static constexpr int kRepeatBlock = 10;

  std::vector<LevelData> rewards;  // sorted by level

  LevelData GetLevelData(int level) const;
  // Gold for winning `level` with a gold skill bonus of `goldBonus` (a fraction: 0.05 = +5 %),
  // computed in 32-bit floats and truncated, as the reward has always been paid. The caller
  // passes the bonus of the player's gold skill.
  int GetLevelBonus(int level, float goldBonus) const;
  // x.level - y.level, kept within the int range.
  static int CompareByLevel(const LevelData& x, const LevelData& y);

  void SerializeObject(const ExcelSheet& table) override;
  Json ToJson() const override;
  static LevelsConfig FromJson(const Json& json);
};

}  // namespace tiptoe
