/*
 * Gives the economy tests a resource folder of their own and a fresh state for each test. A global
 * environment writes the registry and bare tables once, before the first test, and points the
 * application at them. The fixture then fills in the values a test needs through its setters,
 * which rewrite a table's JSON file and reload that config, so the game code reads the numbers the
 * way it does from real files. What a test caused is read back from the captured log, the hub
 * counter and the save file.
 */
#include "tests/economy/economy_fixture.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/settings.h"
#include "game/config/game_config.h"
#include "game/economy/economy_wiring.h"
#include "game/progress/player_data_codec.h"
#include "game/services/desktop_ad_network.h"
#include "game/services/sdk_manager.h"

namespace tiptoe {
namespace {

using TableJson = nlohmann::json;

// The resource folder of this program: the registry and the tables the economy reads.
class TableResources : public ::testing::Environment {
 public:
  // The folder is emptied and created on the first call only; later calls return the same path.
  // The process id keeps parallel test programs apart.
  static const std::filesystem::path& Folder() {
    static const std::filesystem::path folder = [] {
      auto path = std::filesystem::temp_directory_path() / ("tiptoe-economy-res-" + std::to_string(::getpid()));
      std::filesystem::remove_all(path);
      std::filesystem::create_directories(path / "Data");
      return path;
    }();
    return folder;
  }
  void SetUp() override {
    const TableJson registry = {
        {"configs", TableJson::array({Entry("SKILLSCONFIG", "Skills"), Entry("SKINSCONFIG", "Skins"),
                                      Entry("COMMONCONFIG", "Common"), Entry("LEVELSCONFIG", "Levels"),
                                      Entry("LUCKCONFIG", "Luck"), Entry("CHESTCONFIG", "Chest"),
                                      Entry("ITEMSCONFIG", "Items")})}};
    // The registry and tables must be on disk and the resource path set before
    // GameConfig::Instance() is first called, since that call reads the registry.
    Write("Configs", registry);
    Write("Skills", {{"skills", TableJson::array()}});
    Write("Skins", {{"skinCosts", TableJson::array()}, {"skins", TableJson::array()}});
    Write("Common", {{"ADSRewardGold", 0},
                     {"ADSOfflineMultipleReward", 0},
                     {"ADSLevelMultipleReward", 0},
                     {"OfflineGoldPerHour", 0},
                     {"OfflineMinTime", 0},
                     {"OfflineMaxTime", 0}});
    Write("Levels", {{"rewards", TableJson::array()}});
    Write("Luck", {{"luckSteps", TableJson::array({100})}});
    Write("Chest", {{"chestDatas", TableJson::array()}});
    Write("Items", {{"items", TableJson::array()}});
    Application::SetResourcesPath(Folder());
    GameConfig::Instance();  // the registry, read from here once
  }
  void TearDown() override {
    // The error code overload reports a failed removal here instead of throwing, so cleaning up
    // cannot break a finished run.
    std::error_code ec;
    std::filesystem::remove_all(Folder(), ec);
  }

  static void Write(const std::string& name, const TableJson& json) {
    // The stream is a temporary that closes at the end of the statement, so the text is complete
    // on disk before a caller reloads the config.
    std::ofstream(Folder() / "Data" / (name + ".json")) << json.dump(2);
  }

 private:
  static TableJson Entry(const char* type, const char* file) {
    return {{"pageName", file}, {"configType", type}, {"fileName", file}};
  }
};

// Registered while globals are initialised, before any test runs. GoogleTest owns the object and
// deletes it; the variable exists only to make the call happen.
[[maybe_unused]] ::testing::Environment* const kTableResources =
    ::testing::AddGlobalTestEnvironment(new TableResources);

}  // namespace

void EconomyTest::SetUp() {
  // Capture starts before anything else, because LevelEvents and LogLinesStartingWith can only
  // find lines logged after this.
  Log::StartCapture();
  SceneManager::SetBuildList({"Loading"});
  PlayerPrefs::Reload();
  PlayerPrefs::SetString(SDKManager::AD_APP_KEY_SETTING, "9e2c0fa6");
  PlayerData::ResetInstanceForTests();
  SDKManager::ReplaceInstanceForTests(std::make_unique<DesktopAdNetwork>());
  InstallEconomyAnalytics(world);

  SetCommon(CommonValues{});
  // SetSkill adds to this list, so it has to start empty before the three default skills go in.
  skills_ = TableJson::array();
  SetSkill(SkillType::GOLD_BONUS, {{100, 0.0f}, {200, 0.05f}, {300, 0.1f}, {400, 0.15f}, {500, 0.2f}});
  SetSkill(SkillType::SPEED_BONUS, {{150, 0.0f}, {250, 0.1f}, {350, 0.2f}});
  SetSkill(SkillType::OFFLINE_BONUS, {{120, 0.0f}, {240, 0.5f}, {360, 1.0f}});
  SetSkinPools({{1, 5, 9}, {2, 6, 10}, {3, 7, 11}, {4, 8, 12}});

  // These handlers belong to the class, not to a hub, so they outlast the test. TearDown must take
  // off each one subscribed here, or later events would still be sent to this counter.
  UIManager::onGoldChangedHandler.Subscribe(&counter, &HubCounter::OnGold);
  UIManager::onItemChangedHandler.Subscribe(&counter, &HubCounter::OnItem);
  UIManager::onChanceChangedHandler.Subscribe(&counter, &HubCounter::OnChance);
  UIManager::onSkinChangedHandler.Subscribe(&counter, &HubCounter::OnSkin);
}

void EconomyTest::TearDown() {
  Log::StopCapture();
  UIManager::onGoldChangedHandler.Unsubscribe(&counter, &HubCounter::OnGold);
  UIManager::onItemChangedHandler.Unsubscribe(&counter, &HubCounter::OnItem);
  UIManager::onChanceChangedHandler.Unsubscribe(&counter, &HubCounter::OnChance);
  UIManager::onSkinChangedHandler.Unsubscribe(&counter, &HubCounter::OnSkin);
  SDKManager::ResetInstanceForTests();
  PlayerData::ResetInstanceForTests();
  // A time set by one test must not reach the next.
  DateTime::ClearNow();
  SceneManager::SetBuildList({});
}

UIManager* EconomyTest::MakeHub() {
  GameObject* screens = Make("Screens");
  return Make("Hub", screens)->AddComponent<UIManager>();
}

// Lets tests write tables although TableResources is visible in this source alone.
void EconomyTest::WriteTable(const std::string& name, const nlohmann::json& json) { TableResources::Write(name, json); }

void EconomyTest::SetCommon(const CommonValues& v) {
  WriteTable("Common", {{"ADSRewardGold", 500},
                        {"ADSOfflineMultipleReward", v.ADSOfflineMultipleReward},
                        {"ADSLevelMultipleReward", 3},
                        {"OfflineGoldPerHour", v.OfflineGoldPerHour},
                        {"OfflineMinTime", v.OfflineMinTime},
                        {"OfflineMaxTime", v.OfflineMaxTime}});
  // Writing the file changes nothing by itself; the reload is what makes GetConfig return the new
  // numbers.
  GameConfig::Instance().LoadConfig<CommonConfig>();
  ASSERT_NE(GameConfig::Instance().GetConfig<CommonConfig>(), nullptr);
}

// Rows are numbered from level 1 in the order given: in the default gold skill, {200, 0.05} is
// level 2. Setting a type again replaces its rows and leaves the other skills as they were.
void EconomyTest::SetSkill(SkillType type, const std::vector<LevelRow>& rows) {
  TableJson levels = TableJson::array();
  for (size_t i = 0; i < rows.size(); ++i)
    levels.push_back({{"level", static_cast<int>(i) + 1}, {"cost", rows[i].cost}, {"bonus", rows[i].bonus}});
  for (auto it = skills_.begin(); it != skills_.end(); ++it) {
    if ((*it)["type"] == static_cast<int>(type)) {
      skills_.erase(it);
      // Erasing makes the iterator invalid, so the loop must stop here; one match is enough, as
      // each type is stored once.
      break;
    }
  }
  skills_.push_back({{"type", static_cast<int>(type)}, {"skillDatas", levels}});
  WriteTable("Skills", {{"skills", skills_}});
  GameConfig::Instance().LoadConfig<SkillsConfig>();
  ASSERT_NE(GameConfig::Instance().GetConfig<SkillsConfig>(), nullptr);
}

// A pool's position in the list becomes the type of its skins: with the default pools, skin 5 has
// type 0 and skin 6 type 1. The call replaces all skins, not just one pool.
void EconomyTest::SetSkinPools(const std::vector<std::vector<int>>& pools) {
  TableJson skins = TableJson::array();
  for (size_t pool = 0; pool < pools.size(); ++pool)
    for (int id : pools[pool]) skins.push_back({{"type", static_cast<int>(pool)}, {"id", id}});
  WriteTable("Skins", {{"skinCosts", TableJson::array()}, {"skins", skins}});
  GameConfig::Instance().LoadConfig<SkinsConfig>();
  ASSERT_NE(GameConfig::Instance().GetConfig<SkinsConfig>(), nullptr);
}

std::vector<std::string> EconomyTest::LevelEvents() const {
  // Without a bridge the analytics sender writes each payload to the log as plain JSON.
  const std::string prefix = "sendCustumEvent (no bridge): ";
  std::vector<std::string> names;
  for (const Log::Line& line : Log::Captured()) {
    // rfind with position 0 matches only at the start of the line, so text that merely contains
    // the prefix is passed over.
    if (line.text.rfind(prefix, 0) != 0) continue;
    const TableJson event = TableJson::parse(line.text.substr(prefix.size()));
    if (event["category"] == "level") names.push_back(event["param1"].get<std::string>());
  }
  return names;
}

int EconomyTest::LogLinesStartingWith(const std::string& prefix) const {
  int n = 0;
  for (const Log::Line& line : Log::Captured()) n += line.text.rfind(prefix, 0) == 0 ? 1 : 0;
  return n;
}

std::optional<PlayerData> EconomyTest::Saved() const {
  // No file gives nullopt, which lets a test tell "never saved" from a save that holds default
  // values.
  if (!std::filesystem::exists(data.path() / PlayerData::SAVE_FILE)) return std::nullopt;
  return SaveSystem::Load<PlayerData>(PlayerData::SAVE_FILE);
}

}  // namespace tiptoe
