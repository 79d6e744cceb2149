#pragma once
// The one persistent record of the player's progress and settings. One instance per process,
// read from the save file on first use and written back by Save()/SaveDirty().
//
// The fields keep the game's names and their declaration order: the save file stores them in
// this order under these names. The operations that move gold, skills, items, chest keys, luck,
// skins and the offline reward belong in player_data_economy.cpp.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/date_time.h"
#include "game/config/game_enums.h"

namespace tiptoe {

struct Skill;
struct SkinData;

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
  // The level just cleared or skipped becomes the progress; a lower one changes nothing.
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

  // --- The economy (player_data_economy.cpp) -------------------------------------------------
  // They keep the record consistent and tell the screens; prices and reward rules are the
  // callers'. Each change sets `dirty`, so that the next per-frame check writes it.

  int64_t GetGold() const { return gold; }
  void AddGold(int64_t count);
  // False, changing nothing, when the gold does not suffice.
  bool UseGold(int64_t count);

  // A skill never raised is at level 1.
  int GetSkillLevel(SkillType type) const;
  // A fresh skill: the skill table's entry for `type` at the player's level.
  Skill GetSkill(SkillType type) const;
  float GetSkillBonus(SkillType type) const;
  // Raises `skill` (and the stored level) by one unless it is at its last level; `cost` pays the
  // current level's price. False, changing nothing, at the last level or when `cost` is set and the
  // gold does not cover the price.
  bool UpgradeSkill(Skill& skill, bool cost);
  // Three free upgrades per skill per day.
  bool HasUpgradeSkillFreeChance(SkillType skill) const;
  void UseUpgradeSkillFreeChance(SkillType skill);

  bool ItemIsUnlock(ItemType item) const;
  bool IsItemADSViewed(ItemType item) const;
  bool IsItemUsed(ItemType item) const;
  int GetItemCount(ItemType item) const;
  // One more card; the first card of a type unlocks the type.
  void AddItem(ItemType item);
  // A card granted for an advert watched in this level.
  void AddADSItem(ItemType item);
  // Uses one card, if any is left, and hands it to the spy.
  void UseItem(ItemType item);

  // Chest keys ("chances"), 0 to 3.
  int GetChanceCount() const { return chance; }
  // A gift box: one more key unless three are held; the box counts as picked up either way.
  void AddChance();
  bool IsGotChance() const { return getChance; }
  bool CanChest() const { return chance > 2; }
  void UseChance();
  // Three keys, granted for an advert.
  void GetADSChance();

  int GetLuck() const { return luck; }
  void SetLuck(int value);
  SkinType GetLuckSkinType() const { return luckSkin; }
  // DISCOUNT_SKIN1 -> DISCOUNT_SKIN2 -> LUCY_SKIN -> DISCOUNT_SKIN1; CHEST_SKIN stays.
  void NextLuckSkin();

  int GetCurrentSkin() const { return currentSkin; }
  void SetCurrentSkin(int skin);
  bool HasSkin(int id) const;
  // A new skin is worn at once; an owned one changes nothing.
  void AddSkin(int id);
  // One skin of the pool not owned yet, drawn uniformly; none when every one is owned.
  std::optional<SkinData> GetRandomSkin(SkinType type) const;

  // Adds the gold earned since the last save to `offlineGold` and saves.
  void CheckOfflineReward();
  // Pays `offlineGold` (times the advert multiple when `multiple`), clears it and saves.
  void GetOfflineReward(bool multiple);

  // Field-wise comparison; `dirty` included.
  friend bool operator==(const PlayerData&, const PlayerData&) = default;
};

}  // namespace tiptoe
