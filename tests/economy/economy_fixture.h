#pragma once
// Per test: a fresh data folder and progress record, a fresh SDKManager, the analytics listening
// to the record's economy events, the log captured, and the skill, skin and common tables
// rewritten to the defaults below (a test changes them with the Set* helpers).
//
// The table registry is created once per process, so this program points the resource folder at a
// temporary folder of its own before the registry's first use and reloads single tables from it.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/date_time.h"
#include "engine/core/world_events.h"
#include "game/progress/economy_events.h"
#include "game/progress/player_data.h"
#include "game/screens/ui_manager.h"
#include "tests/support/scene_fixture.h"

namespace tiptoe {

// Counts the raises of the hub's notifications.
struct HubCounter {
  int gold = 0, item = 0, chance = 0, skin = 0;
  void OnGold() { ++gold; }
  void OnItem() { ++item; }
  void OnChance() { ++chance; }
  void OnSkin() { ++skin; }
};

// What the spy would hear of the record: the cards spent and the skins put on, each with the
// count of that card the record held when the event went out.
struct SpyEar {
  std::vector<ItemType> cards;
  std::vector<int> avatars;
  std::vector<int> unlockCounts;
  void Card(const ItemCardUsed& e) { cards.push_back(e.item); }
  void Skin(const SkinChanged& e) { avatars.push_back(e.skin); }
  void Unlock(const ItemUnlocked& e) { unlockCounts.push_back(PlayerData::Instance().GetItemCount(e.item)); }
  void ListenTo(World& target) {
    WorldEvents& events = target.GetSystem<WorldEvents>();
    events.Of<ItemCardUsed>().Subscribe(this, &SpyEar::Card);
    events.Of<SkinChanged>().Subscribe(this, &SpyEar::Skin);
    events.Of<ItemUnlocked>().Subscribe(this, &SpyEar::Unlock);
  }
};

struct CommonValues {
  int ADSOfflineMultipleReward = 3;
  int OfflineGoldPerHour = 100;
  int OfflineMinTime = 300;  // seconds
  int OfflineMaxTime = 2;    // hours
};

class EconomyTest : public testing::SceneFixture {
 protected:
  void SetUp() override;
  void TearDown() override;

  PlayerData& record() { return PlayerData::Instance(); }

  // A screen hub in the scene ("Screens/Hub"), so that the raisers reach it.
  UIManager* MakeHub();

  void SetCommon(const CommonValues& values);
  // Rows of one skill: {cost, bonus} per level, from level 1.
  struct LevelRow {
    int cost;
    float bonus;
  };
  void SetSkill(SkillType type, const std::vector<LevelRow>& rows);
  // Skin pools: ids per pool, in the order DISCOUNT_SKIN1, DISCOUNT_SKIN2, CHEST_SKIN, LUCY_SKIN.
  void SetSkinPools(const std::vector<std::vector<int>>& pools);

  // The names of the level events sent so far ("Gift", "Unlocking_skillsGUN"), in order.
  std::vector<std::string> LevelEvents() const;
  int LogLinesStartingWith(const std::string& prefix) const;

  // The record as the save file holds it now; none when there is no file.
  std::optional<PlayerData> Saved() const;

  testing::TempDataFolder data;
  HubCounter counter;

 private:
  void WriteTable(const std::string& name, const nlohmann::json& json);
  nlohmann::json skills_;
};

// A moment of local wall-clock time, `minutes` after 2026-12-20 10:00.
inline DateTime MinutesAfterStart(double minutes) {
  DateTime t = DateTime::FromCivil(2026, 12, 20, 10, 0, 0);
  t.ticks += static_cast<int64_t>(minutes * 60.0 * static_cast<double>(DateTime::kTicksPerSecond));
  return t;
}

}  // namespace tiptoe
