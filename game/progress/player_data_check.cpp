/*
 * Tests the numbers and dates of a loaded record one field after another and stops at the first
 * broken rule, so `error` names a single field. The helpers return their verdict and write a
 * message on failure alone, which lets CheckPlayerDataRanges chain them with &&.
 */
#include "game/progress/player_data_check.h"

namespace tiptoe {
namespace {

// A null `error` drops the text but not the verdict.
bool Rule(bool ok, const char* field, const std::string& rule, std::string* error) {
  if (!ok && error) *error = std::string("field '") + field + "' " + rule;
  return ok;
}

template <class K>
bool MapValuesAtLeast(const std::map<K, int32_t>& map, int32_t least, const char* field, std::string* error) {
  // An empty map passes. With `least` 1, a skill stored as 0 fails with "holds 0 for ..., below
  // 1".
  for (const auto& [key, value] : map)
    if (value < least)
      return Rule(
          false, field,
          "holds " + std::to_string(value) + " for " + std::string(EnumName(key)) + ", below " + std::to_string(least),
          error);
  return true;
}

bool DateOk(DateTime t, const char* field, std::string* error) {
  // Both ends are valid, so 0 ticks, the "never" date, passes.
  return Rule(t.ticks >= 0 && t.ticks <= kMaxDateTimeTicks, field, "is no date-time", error);
}

}  // namespace

bool CheckPlayerDataRanges(const PlayerData& d, std::string* error) {
  return Rule(d.level >= 0, "level", "must not be negative", error) &&
         Rule(d.gold >= 0, "gold", "must not be negative", error) &&
         Rule(d.offlineGold >= 0, "offlineGold", "must not be negative", error) &&
         Rule(d.chance >= 0 && d.chance <= 3, "chance", "must be 0 to 3", error) &&
         Rule(d.luck >= 0, "luck", "must not be negative", error) && MapValuesAtLeast(d.skills, 1, "skills", error) &&
         MapValuesAtLeast(d.items, 0, "items", error) &&
         MapValuesAtLeast(d.skillFreeTimes, 0, "skillFreeTimes", error) && DateOk(d.dailyCheck, "dailyCheck", error) &&
         DateOk(d.lastSave, "lastSave", error) &&
         Rule(d.currentRandomLevel >= 0, "currentRandomLevel", "must not be negative", error) &&
         Rule(d.version >= 1, "version", "must be 1 or more", error);
}

}  // namespace tiptoe
