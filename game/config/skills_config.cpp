/*
 * Builds the skill entries from a sheet, writes and reads them as JSON, and answers lookups by
 * type and level. SerializeObject groups the sheet rows by skill id, then sorts the rows of each
 * entry by level and the entries by type. FromJson keeps the order of the asset and does not sort,
 * so the asset must already be in order. GetSkillLevelData picks a row by position and therefore
 * relies on levels that run 1, 2, 3 without gaps.
 */
#include "game/config/skills_config.h"

#include <algorithm>
#include <map>

#include "game/config/compare_keys.h"

namespace tiptoe {

SkillLevelData SkillData::GetSkillLevelData(int level) const {
  // The test for levels below 1 comes first, because a negative level cast to size_t would become
  // a huge number. The row's own level field is not looked at: with rows for levels 1, 2 and 4,
  // level 3 yields the row of level 4.
  if (level < 1 || static_cast<size_t>(level) > skillDatas.size()) return SkillLevelData{};
  return skillDatas[static_cast<size_t>(level - 1)];
}

SkillData SkillsConfig::GetSkillData(SkillType type) const {
  for (const auto& skill : skills) {
    if (skill.type == type) return skill;
  }
  return SkillData{};
}

int SkillsConfig::CompareBySkillID(const SkillData& x, const SkillData& y) {
  return CompareKeys(static_cast<int32_t>(x.type), static_cast<int32_t>(y.type));
}

int SkillsConfig::CompareBySkillLevel(const SkillLevelData& x, const SkillLevelData& y) {
  return CompareKeys(x.level, y.level);
}

void SkillsConfig::SerializeObject(const ExcelSheet& table) {
  // Row 0 holds the titles, so a sheet with one row or none adds nothing.
  if (table.RowCount() <= 1) return;
  const SheetColumn id = FindColumn(table, "技能ID");
  const SheetColumn level = FindColumn(table, "技能等级");
  const SheetColumn cost = FindColumn(table, "消耗货币");
  const SheetColumn goldBonus = FindColumn(table, "增加金币收益");
  const SheetColumn speedBonus = FindColumn(table, "增加移动速度");
  const SheetColumn offlineBonus = FindColumn(table, "离线收益");

  // Entries in the order their ids are first met; sorted by type at the end.
  std::vector<SkillData> entries;
  // Holds positions in entries rather than pointers, since push_back may move the elements.
  std::map<int32_t, size_t> entryIndex;
  auto entryFor = [&entries, &entryIndex](int32_t type) -> SkillData& {
    auto [it, added] = entryIndex.try_emplace(type, entries.size());
    if (added) entries.push_back(SkillData{static_cast<SkillType>(type), {}});
    return entries[it->second];
  };
  for (size_t r = 1; r < table.RowCount(); ++r) {
    SheetRow row(table, r);
    const int32_t type = row.Int(id);
    // This reference holds only until the next entryFor call, which may grow the vector, so it is
    // fetched again for each row.
    SkillData& entry = entryFor(type);
    // The bonus comes from a different column for each skill id: a row with id 2 reads only the
    // speed column, and its cells in the other two bonus columns are ignored.
    const SheetColumn* bonus = nullptr;
    switch (type) {
      case 1:
        bonus = &goldBonus;
        break;
      case 2:
        bonus = &speedBonus;
        break;
      case 3:
        bonus = &offlineBonus;
        break;
      default:
        continue;  // an unknown skill keeps an entry without levels
    }
    SkillLevelData data;
    data.level = row.Int(level);
    data.cost = row.Int(cost);
    data.bonus = row.Float(*bonus);
    entry.skillDatas.push_back(data);
  }
  for (auto& entry : entries) {
    // Rows of equal level keep their sheet order, because the sort is stable.
    std::stable_sort(entry.skillDatas.begin(), entry.skillDatas.end(),
                     [](const SkillLevelData& x, const SkillLevelData& y) { return CompareBySkillLevel(x, y) < 0; });
    skills.push_back(std::move(entry));
  }
  std::stable_sort(skills.begin(), skills.end(),
                   [](const SkillData& x, const SkillData& y) { return CompareBySkillID(x, y) < 0; });
}

Json SkillsConfig::ToJson() const {
  Json list = Json::array();
  for (const auto& skill : skills) {
    Json levels = Json::array();
    for (const auto& row : skill.skillDatas)
      levels.push_back({{"level", row.level}, {"cost", row.cost}, {"bonus", FloatToJson(row.bonus)}});
    list.push_back({{"type", static_cast<int32_t>(skill.type)}, {"skillDatas", std::move(levels)}});
  }
  return Json{{"skills", std::move(list)}};
}

SkillsConfig SkillsConfig::FromJson(const Json& json) {
  SkillsConfig config;
  const Json& list = JsonArray(json, "skills", "");
  for (size_t i = 0; i < list.size(); ++i) {
    const std::string where = JsonPath("", "skills", i);
    SkillData skill;
    skill.type = static_cast<SkillType>(JsonInt(list[i], "type", where));
    const Json& levels = JsonArray(list[i], "skillDatas", where);
    for (size_t k = 0; k < levels.size(); ++k) {
      const std::string levelWhere = JsonPath(where, "skillDatas", k);
      SkillLevelData row;
      row.level = JsonInt(levels[k], "level", levelWhere);
      row.cost = JsonInt(levels[k], "cost", levelWhere);
      row.bonus = JsonFloat(levels[k], "bonus", levelWhere);
      skill.skillDatas.push_back(row);
    }
    config.skills.push_back(std::move(skill));
  }
  return config;
}

}  // namespace tiptoe
