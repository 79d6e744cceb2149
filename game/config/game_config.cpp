/*
 * Builds the process-wide set of config tables on first use. The registry asset is read first,
 * because the file name of each table comes from its entry there. The tables then go through
 * LoadConfig in the header, which relies on FindConfigData, LoadJson and MissingEntry here. A
 * missing or malformed asset does not stop the loading: it is logged and collected in problems_.
 */
#include "game/config/game_config.h"

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "game/config/excel_config.h"

namespace tiptoe {

std::unique_ptr<GameConfig> GameConfig::_instance;

GameConfig& GameConfig::Instance() {
  if (_instance) return *_instance;
  // Stored before loading starts, so an Instance() call made while the tables load gets this
  // object, still partly filled, instead of starting a second load.
  _instance = std::make_unique<GameConfig>();
  _instance->LoadConfigData();
  _instance->LoadConfigs();
  return *_instance;
}

void GameConfig::LoadConfigData() {
  std::string why;
  auto json = LoadJson(ExcelConfig::configs, &why);
  if (json) {
    try {
      configDatas_ = Configs::FromJson(*json);
      return;
    } catch (const AssetError& e) {
      ReportBadAsset(ExcelConfig::configs, e.what(), &why);
    }
  }
  // Reached on failure alone; why was filled by LoadJson or by the catch above.
  problems_.push_back(why);
}

void GameConfig::LoadConfigs() {
  LoadConfig<LevelsConfig>();
  LoadConfig<SkillsConfig>();
  LoadConfig<LuckConfig>();
  LoadConfig<SkinsConfig>();
  LoadConfig<CommonConfig>();
  LoadConfig<ChestConfig>();
  LoadConfig<ItemsConfig>();
}

ConfigData GameConfig::FindConfigData(std::string_view upperClassName) const {
  if (configDatas_) {
    for (const auto& entry : configDatas_->configs) {
      if (GameConfigTypeName(entry.configType) == upperClassName) return entry;
    }
  }
  return ConfigData{};
}

std::optional<Json> GameConfig::LoadJson(std::string_view name, std::string* why) {
  std::string error;
  auto text = Resources::LoadText(ExcelConfig::GetAssetPath(name), &error);
  if (!text) {
    ReportBadAsset(name, error, why);
    return std::nullopt;
  }
  try {
    return ParseJson(*text);
  } catch (const AssetError& e) {
    ReportBadAsset(name, e.what(), why);
    return std::nullopt;
  }
}

// Assets are named by their file below the resource folder, so that the line leads to it.
void GameConfig::ReportBadAsset(std::string_view name, std::string_view what, std::string* why) {
  std::string line = "config asset " + ExcelConfig::GetAssetPath(name) + ".json: " + std::string(what);
  Log::Error(line);
  if (why) *why = std::move(line);
}

std::shared_ptr<const DataAsset> GameConfig::MissingEntry(std::string_view className, std::string* why) const {
  // Without a registry why stays empty, so LoadConfig adds nothing to problems_: one broken
  // registry gives one problem, not eight.
  if (!configDatas_) return nullptr;
  std::string line = "config registry " + ExcelConfig::GetAssetPath(ExcelConfig::configs) + ".json has no entry for " +
                     std::string(className);
  Log::Error(line);
  if (why) *why = std::move(line);
  return nullptr;
}

}  // namespace tiptoe
