#pragma once
// The seven table classes, and the link between a table class and its GameConfigType.
#include <memory>
#include <string>

#include "game/config/chest_config.h"
#include "game/config/common_config.h"
#include "game/config/config_types.h"
#include "game/config/items_config.h"
#include "game/config/levels_config.h"
#include "game/config/luck_config.h"
#include "game/config/skills_config.h"
#include "game/config/skins_config.h"

namespace tiptoe {

// The class name in upper case ("SkinsConfig" -> "SKINSCONFIG"): the text a registry entry's
// configType name is compared with.
std::string UpperCaseClassName(std::string_view className);

// A new, empty table of the class that `type` names.
std::unique_ptr<DataAsset> CreateTable(GameConfigType type);
// The table of class `type` read from its JSON asset; AssetError when the JSON does not fit.
std::unique_ptr<DataAsset> TableFromJson(GameConfigType type, const Json& json);

}  // namespace tiptoe
