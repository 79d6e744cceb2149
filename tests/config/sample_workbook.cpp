#include "tests/config/sample_workbook.h"

#include <string>

#include "tests/config/test_support.h"

namespace tiptoe::test {
namespace {

WorkbookSheet Registry() {
  WorkbookSheet sheet{"Configs", {{T("pageName"), T("configType"), T("fileName")}}};
  const char* entries[][3] = {
      {"Levels", "LEVELSCONFIG", "Levels"},   {"Skills", "SKILLSCONFIG", "Skills"},
      {"Luck", "LUCKCONFIG", "Luck"},         {"SkinPools", "SKINSCONFIG", "Skins"},
      {"SkinPrices", "SKINSCONFIG", "Skins"}, {"Common", "COMMONCONFIG", "Common"},
      {"Chest", "CHESTCONFIG", "Chest"},      {"Items", "ITEMSCONFIG", "Items"},
  };
  for (const auto& e : entries) sheet.rows.push_back({T(e[0]), T(e[1]), T(e[2])});
  return sheet;
}

// 60 levels. The reward climbs by 25 gold a level, with a bonus on boss floors; the three item
// cards are introduced early, one every four levels, and a boss guards every tenth floor.
WorkbookSheet Levels() {
  WorkbookSheet sheet{"Levels",
                      {{T("关卡ID"), T("每关过后给的奖励"), T("看广告后奖励"), T("解锁技能"), T("boss出现")}}};
  for (int level = 1; level <= 60; ++level) {
    const bool boss = level % 10 == 0;
    const int reward = 100 + 25 * (level - 1) + (boss ? 250 : 0);
    int unlock = 0;
    if (level == 4) unlock = 2;   // stealth potion
    if (level == 8) unlock = 3;   // smaller potion
    if (level == 12) unlock = 1;  // gun
    sheet.rows.push_back({N(level), N(reward), N(reward * 3), N(unlock), N(boss ? 1 : 0)});
  }
  return sheet;
}

// Three skills of eight levels. Level 1 is the unraised skill (no bonus); each row's cost is the
// price of the next level, and the last row's cost is never paid.
WorkbookSheet Skills() {
  WorkbookSheet sheet{
      "Skills", {{T("技能ID"), T("技能等级"), T("消耗货币"), T("增加金币收益"), T("增加移动速度"), T("离线收益")}}};
  const int costs[] = {300, 600, 1200, 2000, 3200, 4800, 7000, 10000};
  const double gold[] = {0, 0.05, 0.1, 0.15, 0.2, 0.3, 0.4, 0.5};
  const double speed[] = {0, 0.03, 0.06, 0.09, 0.12, 0.15, 0.18, 0.2};
  const double offline[] = {0, 0.1, 0.2, 0.3, 0.4, 0.5, 0.75, 1};
  for (int id = 1; id <= 3; ++id) {
    for (int level = 1; level <= 8; ++level) {
      const auto i = static_cast<size_t>(level - 1);
      // Each row fills only its own skill's bonus column.
      WorkbookRow row{N(id), N(level), N(costs[i]), {}, {}, {}};
      const double bonus = id == 1 ? gold[i] : id == 2 ? speed[i] : offline[i];
      row[static_cast<size_t>(2 + id)] = N(bonus);
      sheet.rows.push_back(std::move(row));
    }
  }
  return sheet;
}

WorkbookSheet Items() {
  return {"Items",
          {{T("道具ID"), T("道具名称"), T("道具描述")},
           {N(1), T("Stun Gun"), T("Knock out a guard from afar. Aim at a guard and the dart does the rest.")},
           {N(2), T("Invisibility Potion"), T("Guards look straight through you until the end of the level.")},
           {N(3), T("Shrink Potion"), T("Shrink to a tiny spy and slip past guards unseen.")}}};
}

WorkbookSheet Luck() {
  WorkbookSheet sheet{"Luck", {{T("进度")}}};
  for (int step : {15, 30, 45, 60, 80, 100}) sheet.rows.push_back({N(step)});
  return sheet;
}

WorkbookSheet Common() {
  return {"Common",
          {{T("观看广告金币奖励"), T("广告离线奖励倍数"), T("通关广告奖励倍数"), T("每小时离线奖励金币数"),
            T("离线奖励生效最短时间"), T("离线奖励可获取最大时间")},
           {N(500), N(3), N(3), N(300), N(300), N(6)}}};
}

// Skin 0 is the spy every player starts with; the pools hold skins 1 to 24, six each.
WorkbookSheet SkinPools() {
  WorkbookSheet sheet{"SkinPools", {{T("打折皮肤库1"), T("打折皮肤库2"), T("抽奖皮肤库3"), T("幸运皮肤库4")}}};
  for (int i = 0; i < 6; ++i) sheet.rows.push_back({N(1 + i), N(7 + i), N(13 + i), N(19 + i)});
  return sheet;
}

WorkbookSheet SkinPrices() {
  return {"SkinPrices",
          {{T("id"), T("原价"), T("折扣价格")},
           {N(1), N(2000), N(1000)},
           {N(2), N(5000), N(2500)},
           {N(3), N(8000), N(4000)},
           {N(4), N(10000), N(5000)}}};
}

// Gold is the common prize; item cards only come up once their item is unlocked; the skin row is
// the rare prize of the chest screen.
WorkbookSheet Chest() {
  return {"Chest",
          {{T("id"), T("抽奖类型"), T("抽奖道具"), T("权重")},
           {N(1), N(0), N(200), N(30)},
           {N(2), N(0), N(500), N(20)},
           {N(3), N(0), N(1000), N(8)},
           {N(4), N(2), N(1), N(6)},
           {N(5), N(3), N(1), N(6)},
           {N(6), N(4), N(1), N(6)},
           {N(7), N(5), N(0), N(15)},
           {N(8), N(1), N(1), N(3)}}};
}

}  // namespace

std::vector<WorkbookSheet> SampleWorkbook() {
  return {Registry(), Levels(), Skills(), Items(), Luck(), Common(), SkinPools(), SkinPrices(), Chest()};
}

}  // namespace tiptoe::test
