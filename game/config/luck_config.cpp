/*
 * Steps the luck bar through a list of values and converts that list from a sheet and to and from
 * JSON. With steps 20, 50 and 100, GetNextLuck turns 0 into 20, 20 into 50, and leaves 100 at 100.
 */
#include "game/config/luck_config.h"

#include <algorithm>

namespace tiptoe {

int LuckConfig::GetNextLuck(int current) const {
  if (luckSteps.empty()) return current;
  auto it = std::find(luckSteps.begin(), luckSteps.end(), current);
  if (it == luckSteps.end()) return luckSteps.front();
  ++it;
  return it == luckSteps.end() ? luckSteps.back() : *it;
}

void LuckConfig::SerializeObject(const ExcelSheet& table) {
  if (table.RowCount() <= 1) return;
  const SheetColumn step = FindColumn(table, "进度");
  for (size_t r = 1; r < table.RowCount(); ++r) luckSteps.push_back(SheetRow(table, r).Int(step));
  // GetNextLuck takes the neighbour in the list as the next step, so ascending order is what makes
  // the bar rise.
  std::sort(luckSteps.begin(), luckSteps.end());
}

Json LuckConfig::ToJson() const { return Json{{"luckSteps", luckSteps}}; }

LuckConfig LuckConfig::FromJson(const Json& json) {
  LuckConfig config;
  const Json& list = JsonArray(json, "luckSteps", "");
  for (size_t i = 0; i < list.size(); ++i) {
    config.luckSteps.push_back(JsonIntValue(list[i], JsonPath("", "luckSteps", i)));
  }
  return config;
}

}  // namespace tiptoe
