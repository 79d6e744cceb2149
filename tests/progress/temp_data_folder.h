#pragma once
// A fresh persistent data folder per test, and a clean slate for everything static the progress
// record touches: the single record, the pinned clock, the build list, the encoding switch.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/core/application.h"
#include "engine/core/date_time.h"
#include "engine/core/scene_manager.h"
#include "game/progress/player_data.h"
#include "game/progress/save_system.h"

namespace tiptoe {

class TempDataFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "tiptoe-progress-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    Application::SetPersistentDataPath(folder_);
    PlayerData::ResetInstanceForTests();
    SaveSystem::SaveAsBinary = true;
    SceneManager::SetBuildList({"Loading"});
  }
  void TearDown() override {
    PlayerData::ResetInstanceForTests();
    DateTime::ClearNow();
    SaveSystem::SaveAsBinary = true;
    SceneManager::SetBuildList({});
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }

  // Names of the files in the data folder, sorted.
  std::vector<std::string> Files() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder_)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }

  std::filesystem::path folder_;
};

// A record with something in every field.
inline PlayerData SampleRecord() {
  PlayerData d;
  d.sound = false;
  d.vibration = true;
  d.RemoveADS = true;
  d.level = 42;
  d.gold = 9'876'543'210LL;
  d.offlineGold = 321;
  d.chance = 3;
  d.luck = 65;
  d.luckSkin = SkinType::DISCOUNT_SKIN2;
  d.currentSkin = 7;
  d.skins = {0, 7, 3, 11};
  d.skills = {{SkillType::GOLD_BONUS, 4}, {SkillType::SPEED_BONUS, 2}, {SkillType::OFFLINE_BONUS, 9}};
  d.unlockItems = {ItemType::SMALLER_POTION, ItemType::GUN, ItemType::STEALTH_POTION};
  d.items = {{ItemType::GUN, 2}, {ItemType::STEALTH_POTION, 0}};
  d.getChance = true;
  d.itemADS = {ItemType::GUN};
  d.itemUseOnce = {ItemType::STEALTH_POTION, ItemType::SMALLER_POTION};
  d.skillFreeTimes = {{SkillType::SPEED_BONUS, 3}};
  d.dailyCheck = DateTime::FromCivil(2026, 12, 22, 23, 59, 59);
  d.dailyCheck.ticks += 9'999'999;
  d.lastSave = DateTime::FromCivil(2027, 1, 2, 3, 4, 5);
  d.currentRandomLevel = 13;
  d.RandomLevelList = {4, 19, 1};
  d.version = 2;
  d.dirty = false;
  return d;
}

}  // namespace tiptoe
