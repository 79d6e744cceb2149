/*
 * Answers what a level pays and imports, stores and reloads the rows behind that answer. Lookup
 * goes by position in the list, not by the row's level field, so the rows must be in level order
 * with none skipped. SerializeObject sorts them, while ToJson and FromJson keep the order they
 * find.
 */
#include "game/config/levels_config.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "game/config/compare_keys.h"

namespace tiptoe {

LevelData LevelsConfig::GetLevelData(int level) const {
  if (rewards.empty()) return LevelData{};
  const int64_t count = static_cast<int64_t>(rewards.size());
  // Widened before subtracting so that the lowest int cannot overflow; levels below 1 clamp to
  // index 0.
  int64_t position = std::max<int64_t>(int64_t{level} - 1, 0);
  if (position < count) return rewards[static_cast<size_t>(position)];
  const int64_t block = std::min<int64_t>(count, kRepeatBlock);
  const int64_t first = count - block;
  // With 25 rows, level 38 has position 37: block is 10, first is 15, and (37 - 25) % 10 = 2
  // selects index 17, the 18th row.
  LevelData row = rewards[static_cast<size_t>(first + (position - count) % block)];
  row.level = level;
  row.unLockItem = 0;
  return row;
}

int LevelsConfig::GetLevelBonus(int level, float goldBonus) const {
  const float base = static_cast<float>(GetLevelData(level).levelReward);
  const float factor = goldBonus + 1.0f;
  // The float steps decide the payout: a reward of 100 with a bonus of 0.05 comes to just under
  // 105 and pays 104, where double arithmetic would pay 105. The next test is written negated so
  // that NaN, which fails every comparison, also enters it.
  const float reward = factor * base;
  // A float beyond the int range has no truncated value; pay the largest one instead.
  if (!(reward < 2147483648.0f)) return std::isnan(reward) ? 0 : std::numeric_limits<int>::max();
  if (reward <= -2147483648.0f) return std::numeric_limits<int>::min();
  return static_cast<int>(reward);
}

int LevelsConfig::CompareByLevel(const LevelData& x, const LevelData& y) { return CompareKeys(x.level, y.level); }

void LevelsConfig::SerializeObject(const ExcelSheet& table) {
  if (table.RowCount() <= 1) return;
  const SheetColumn level = FindColumn(table, "关卡ID");
  const SheetColumn reward = FindColumn(table, "每关过后给的奖励");
  const SheetColumn adReward = FindColumn(table, "看广告后奖励");
  const SheetColumn unlock = FindColumn(table, "解锁技能");
  const SheetColumn boss = FindColumn(table, "boss出现");
  for (size_t r = 1; r < table.RowCount(); ++r) {
    SheetRow row(table, r);
    LevelData data;
    data.level = row.Int(level);
    data.levelReward = row.Int(reward);
    data.ADReward = row.Int(adReward);
    data.unLockItem = row.Int(unlock);
    // Only 1 marks a boss level; any other number reads as false, and an empty cell is an error.
    data.bossLevel = row.Int(boss) == 1;
    rewards.push_back(data);
  }
  // Stable, so rows sharing a level keep their sheet order.
  std::stable_sort(rewards.begin(), rewards.end(),
                   [](const LevelData& x, const LevelData& y) { return CompareByLevel(x, y) < 0; });
}

Json LevelsConfig::ToJson() const {
  Json list = Json::array();
  for (const auto& row : rewards) {
    list.push_back({{"level", row.level},
                    {"levelReward", row.levelReward},
                    {"ADReward", row.ADReward},
                    {"unLockItem", row.unLockItem},
                    {"bossLevel", row.bossLevel}});
  }
  return Json{{"rewards", std::move(list)}};
}

LevelsConfig LevelsConfig::FromJson(const Json& json) {
  LevelsConfig config;
  const Json& list = JsonArray(json, "rewards", "");
  for (size_t i = 0; i < list.size(); ++i) {
    const std::string where = JsonPath("", "rewards", i);
    const Json& item = list[i];
    LevelData row;
    row.level = JsonInt(item, "level", where);
    row.levelReward = JsonInt(item, "levelReward", where);
    row.ADReward = JsonInt(item, "ADReward", where);
    row.unLockItem = JsonInt(item, "unLockItem", where);
    row.bossLevel = JsonBool(item, "bossLevel", where);
    config.rewards.push_back(row);
  }
  return config;
}

}  // namespace tiptoe
