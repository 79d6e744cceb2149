#pragma once
// The table registry asset "Data/Configs": which sheet fills which table class, and the asset
// name each table is stored under.
#include <string>
#include <vector>

#include "game/config/config_types.h"
#include "game/config/json_fields.h"

namespace tiptoe {

struct ConfigData {
  std::string pageName;  // workbook sheet the table is imported from; used by the import only
  GameConfigType configType = GameConfigType::LEVELSCONFIG;
  std::string fileName;  // asset name inside the resource folder "Data/"

  bool operator==(const ConfigData&) const = default;
};

struct Configs {
  std::vector<ConfigData> configs;

  Json ToJson() const;
  static Configs FromJson(const Json& json);
};

}  // namespace tiptoe
