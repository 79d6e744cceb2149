#pragma once
// The skill table: for each skill type, one row per level with the price of the next level and
// the bonus fraction the player has at that level.
#include <array>
#include <vector>

#include "game/config/config_types.h"
#include "game/config/data_asset.h"
#include "game/config/record_fields.h"

namespace tiptoe {

struct SkillLevelData {
  int32_t level = 0;
  int32_t cost = 0;    // gold to raise the skill from this level to the next
  float bonus = 0.0f;  // 0.2 means +20 %

  static constexpr std::array<RecordField<SkillLevelData>, 3> Fields() {
    return {{{"level", &SkillLevelData::level}, {"cost", &SkillLevelData::cost}, {"bonus", &SkillLevelData::bonus}}};
  }
  bool operator==(const SkillLevelData&) const = default;
};

struct SkillData {
  SkillType type{};                        // 0 for the empty entry of a type without rows
  std::vector<SkillLevelData> skillDatas;  // sorted by level

  // The row at position level - 1; an all-zero row for a level without one.
  SkillLevelData GetSkillLevelData(int level) const;

  static constexpr std::array<RecordField<SkillData>, 2> Fields() {
    return {{{"type", OtherField{}}, {"skillDatas", OtherField{}}}};
  }
  bool operator==(const SkillData&) const = default;
};

// A skill as the player has it: its table entry and its current level (1 or more).
struct Skill {
  SkillData data;
  int level = 1;

  // Cost and bonus of the current level's row; 0 when the entry has no row for it.
  int GetCost() const { return data.GetSkillLevelData(level).cost; }
  float GetBonus() const { return data.GetSkillLevelData(level).bonus; }
  int GetMaxLevel() const { return static_cast<int>(data.skillDatas.size()); }
};

class SkillsConfig : public DataAsset {
 public:
  static constexpr const char* kClassName = "SkillsConfig";

  std::vector<SkillData> skills;  // sorted by type

  // The first entry of that type; an empty entry (type 0, no rows) when none.
  SkillData GetSkillData(SkillType type) const;
  static int CompareBySkillID(const SkillData& x, const SkillData& y);
  static int CompareBySkillLevel(const SkillLevelData& x, const SkillLevelData& y);

  void SerializeObject(const ExcelSheet& table) override;
  Json ToJson() const override;
  static SkillsConfig FromJson(const Json& json);
};

}  // namespace tiptoe
