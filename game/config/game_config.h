#pragma once
// The table registry. Created on first use; loads the registry asset "Data/Configs" and each of
// the seven tables once, and hands the tables out by class for the rest of the process. Nothing
// in the running game writes a table.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/config/configs.h"
#include "game/config/data_asset.h"
#include "game/config/table_types.h"

namespace tiptoe {

class GameConfig {
 public:
  // The process-wide registry, created and fully loaded on the first call.
  static GameConfig& Instance();

  // An empty registry; Instance() is the one the game uses. Tests build their own.
  GameConfig() = default;

  // Reads "Data/Configs". A missing or unreadable registry is one error line naming it (and one
  // of problems()); every table then stays none.
  void LoadConfigData();
  // Loads the seven tables, in the order LevelsConfig, SkillsConfig, LuckConfig, SkinsConfig,
  // CommonConfig, ChestConfig, ItemsConfig.
  void LoadConfigs();

  // Loads the table of class T by its registry entry. The slot is set even when the table cannot
  // be loaded (to none, with one error line naming the file, kept in problems()), and a later load
  // replaces it.
  template <class T>
  void LoadConfig() {
    const ConfigData entry = GetConfigData<T>();
    std::string why;
    auto table = entry.fileName.empty() ? MissingEntry(T::kClassName, &why) : LoadAsset<T>(entry.fileName, &why);
    if (!table && !why.empty()) problems_.push_back(why);
    configs_[T::kClassName] = std::move(table);
  }

  // The first registry entry whose configType name equals the upper-cased class name of T; an
  // empty entry (no names, LEVELSCONFIG) when none.
  template <class T>
  ConfigData GetConfigData() const {
    return FindConfigData(UpperCaseClassName(T::kClassName));
  }

  // The loaded table of class T, or none when it could not be loaded.
  template <class T>
  const T* GetConfig() const {
    auto it = configs_.find(T::kClassName);
    if (it == configs_.end() || !it->second) return nullptr;
    return static_cast<const T*>(it->second.get());
  }

  // The table of class T read from the resource ExcelConfig::GetAssetPath(name); none, with one
  // error line naming the file (also in `why` when given), when it is missing or does not hold a T.
  template <class T>
  static std::shared_ptr<const T> LoadAsset(std::string_view name, std::string* why = nullptr) {
    auto json = LoadJson(name, why);
    if (!json) return nullptr;
    try {
      return std::make_shared<const T>(T::FromJson(*json));
    } catch (const AssetError& e) {
      ReportBadAsset(name, e.what(), why);
      return nullptr;
    }
  }

  const std::optional<Configs>& configDatas() const { return configDatas_; }

  // What kept the registry or a table from loading, one error line each as logged. The game has no
  // fallback numbers, so it must not start while this holds anything.
  const std::vector<std::string>& problems() const { return problems_; }

 private:
  ConfigData FindConfigData(std::string_view upperClassName) const;
  static std::optional<Json> LoadJson(std::string_view name, std::string* why);
  static void ReportBadAsset(std::string_view name, std::string_view what, std::string* why);
  // None; reported unless the registry itself is missing (already reported once).
  std::shared_ptr<const DataAsset> MissingEntry(std::string_view className, std::string* why) const;

  static std::unique_ptr<GameConfig> _instance;

  std::optional<Configs> configDatas_;
  std::map<std::string, std::shared_ptr<const DataAsset>, std::less<>> configs_;  // by class name
  std::vector<std::string> problems_;
};

}  // namespace tiptoe
