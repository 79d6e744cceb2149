#pragma once
// The one persistent record of the player's progress and settings. One instance per process,
// read from the save file on first use and written back by Save()/SaveDirty().
//
// The fields keep the game's names and their declaration order: the save file stores them in
// this order under these names. The operations that move gold, skills, items, chest keys, luck,
// skins and the offline reward belong in player_data_economy.cpp.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/date_time.h"
#include "game/progress/enums.h"

namespace tiptoe {

class PlayerData {
 public:
  static constexpr const char* SAVE_FILE = "SAVE";

  // The single record: loaded from SAVE_FILE (or new) on the first call, then upgraded.
  static PlayerData& Instance();
  // Drops the single record so that the next Instance() reads the save file again.
  static void ResetInstanceForTests();

  bool sound = true;
  bool vibration = true;
  bool RemoveADS = false;
  int32_t level = 0;
  int64_t gold = 0;
  int32_t offlineGold = 0;
  int32_t chance = 0;
  int32_t luck = 0;
  SkinType luckSkin = SkinType::DISCOUNT_SKIN1;
  int32_t currentSkin = 0;
  std::vector<int32_t> skins;
  std::map<SkillType, int32_t> skills;
  std::vector<ItemType> unlockItems;
  std::map<ItemType, int32_t> items;
  bool getChance = false;
  std::vector<ItemType> itemADS;
  std::vector<ItemType> itemUseOnce;
  std::map<SkillType, int32_t> skillFreeTimes;
  DateTime dailyCheck;
  DateTime lastSave;
  int32_t currentRandomLevel = 0;
  std::vector<int32_t> RandomLevelList;
  int32_t version = 1;
  bool dirty = false;

  // Writes the whole record now. False (and an error line) when the file could not be written;
  // the periodic check then tries again.
  bool Save();
  // Saves when the record changed or when 30 seconds have passed since the last save.
  void SaveDirty();
  void SetLevel(int lv);

  void CheckVersionUpgrade();
  void CheckDailyReset();
  void DailyReset();
  void LevelStartReset();
  void LevelReset();

  // Past the last level scene, levels are drawn from the scene numbers 1..total without repetition.
  void GenerateRandomLevels(int total);
  void GenerateRandomLevel();
  int GetRandomLevel() const { return currentRandomLevel; }

  // Field-wise comparison; `dirty` included.
  friend bool operator==(const PlayerData&, const PlayerData&) = default;
};

}  // namespace tiptoe
