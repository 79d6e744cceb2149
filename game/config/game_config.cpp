/*
 * Fills the table registry once and then serves it. Instance() reads the registry asset, and
 * LoadConfigs then looks up each table's file name in it and parses that file. Missing or
 * malformed assets end as a log line and an empty slot, so one bad table does not stop the others
 * from loading.
 */
#include "game/config/game_config.h"

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "game/config/excel_config.h"

namespace tiptoe {

std::unique_ptr<GameConfig> GameConfig::_instance;

GameConfig& GameConfig::Instance() {
  if (_instance) return *_instance;
  _instance = std::make_unique<GameConfig>();
  // The registry must come first: LoadConfig<T> takes each file name from configDatas_, and
  // without it every slot would be set to none.
  _instance->LoadConfigData();
  _instance->LoadConfigs();
  return *_instance;
}

void GameConfig::LoadConfigData() {
  auto json = LoadJson(ExcelConfig::configs);
  if (!json) return;
  try {
    configDatas_ = Configs::FromJson(*json);
  } catch (const AssetError& e) {
    ReportBadAsset(ExcelConfig::configs, e.what());
  }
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

// Upper-cases nothing itself, so the caller must pass an upper-cased name. Duplicate entries
// resolve to the first, and the empty fileName of a default entry is what sends LoadConfig to
// MissingEntry.
ConfigData GameConfig::FindConfigData(std::string_view upperClassName) const {
  if (configDatas_) {
    for (const auto& entry : configDatas_->configs) {
      if (GameConfigTypeName(entry.configType) == upperClassName) return entry;
    }
  }
  return ConfigData{};
}

std::optional<Json> GameConfig::LoadJson(std::string_view name) {
  const std::string path = ExcelConfig::GetAssetPath(name);
  std::string error;
  auto text = Resources::LoadText(path, &error);
  if (!text) {
    Log::Error("config asset " + path + ": " + error);
    return std::nullopt;
  }
  try {
    return ParseJson(*text);
  } catch (const AssetError& e) {
    ReportBadAsset(name, e.what());
    return std::nullopt;
  }
}

void GameConfig::ReportBadAsset(std::string_view name, std::string_view what) {
  Log::Error("config asset " + ExcelConfig::GetAssetPath(name) + ": " + std::string(what));
}

std::shared_ptr<const DataAsset> GameConfig::MissingEntry(std::string_view className) const {
  // Stays silent here because LoadConfigData has already logged the cause; otherwise seven more
  // lines would follow it.
  if (!configDatas_) return nullptr;
  Log::Error("config registry " + ExcelConfig::GetAssetPath(ExcelConfig::configs) + " has no entry for " +
             std::string(className));
  return nullptr;
}

}  // namespace tiptoe
