#include "game/progress/player_data.h"

#include <memory>

#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "game/progress/array_util.h"
#include "game/progress/player_data_codec.h"

namespace tiptoe {
namespace {

std::unique_ptr<PlayerData>& Single() {
  static std::unique_ptr<PlayerData> instance;
  return instance;
}

constexpr double kSaveIntervalSeconds = 30.0;

}  // namespace

PlayerData& PlayerData::Instance() {
  std::unique_ptr<PlayerData>& instance = Single();
  if (instance) return *instance;
  std::optional<PlayerData> loaded = SaveSystem::Load<PlayerData>(SAVE_FILE);
  instance = std::make_unique<PlayerData>(loaded ? std::move(*loaded) : PlayerData{});
  // A new record passes through here too: its version defaults to 1, so it leaves as version 2
  // like a loaded one.
  instance->CheckVersionUpgrade();
  return *instance;
}

void PlayerData::ResetInstanceForTests() { Single().reset(); }

bool PlayerData::Save() {
  // Both fields are set before the write because they are part of the record: the file must hold
  // the new time and a clear flag.
  lastSave = DateTime::Now();
  dirty = false;
  return SaveSystem::Save(*this, SAVE_FILE);
}

void PlayerData::SaveDirty() {
  // A clock set back puts lastSave in the future; that counts as due too, or the periodic save
  // would stop until the clock caught up again.
  const double elapsed = DateTime::Now().SecondsSince(lastSave);
  if (dirty || elapsed >= kSaveIntervalSeconds || elapsed < 0) Save();
}

void PlayerData::SetLevel(int lv) {
  // An earlier level played again (opened directly by its scene) leaves the progress where it is.
  if (lv < level) return;
  level = lv;
  dirty = true;
}

void PlayerData::CheckVersionUpgrade() {
  if (version != 1) return;
  Log::Info("CheckVersionUpgrade:level" + std::to_string(level));
  version = 2;
  currentRandomLevel = 0;
  RandomLevelList.clear();
  // One build scene is not a level. With 11 scenes there are 10 levels, so a player at level 11
  // gets a rotation and a first draw, while one at level 10 does not.
  const int levelScenes = SceneManager::sceneCountInBuildSettings() - 1;
  if (levelScenes > 0 && level > levelScenes) {
    GenerateRandomLevels(levelScenes);
    GenerateRandomLevel();
  }
}

void PlayerData::CheckDailyReset() {
  const DateTime now = DateTime::Now();
  if (dailyCheck.IsNever()) {
    dailyCheck = now;
    return;
  }
  // Compares calendar days, not 24-hour spans: 23:59 and 00:01 differ. An earlier day counts as a
  // change as well.
  if (now.DayNumber() == dailyCheck.DayNumber()) return;
  dailyCheck = now;
  DailyReset();
}

void PlayerData::DailyReset() { skillFreeTimes.clear(); }

void PlayerData::LevelStartReset() {
  itemADS.clear();
  itemUseOnce.clear();
}

void PlayerData::LevelReset() { getChance = false; }

void PlayerData::GenerateRandomLevels(int total) {
  // A rotation still in use is left alone, so numbers already drawn do not come back early.
  if (!RandomLevelList.empty()) return;
  for (int i = 1; i <= total; ++i) RandomLevelList.push_back(i);
}

void PlayerData::GenerateRandomLevel() {
  // An empty rotation (no level scenes) leaves 0, "none drawn", instead of an undefined pick.
  if (RandomLevelList.empty()) {
    currentRandomLevel = 0;
    return;
  }
  currentRandomLevel = ArrayUtil::GetAndRemoveRandomItem(RandomLevelList);
}

}  // namespace tiptoe
