/*
 * Converts the table registry to JSON and back, keeping the order of entries. Table types are
 * stored by name, so renumbering the enum leaves stored assets readable, while renaming a value
 * does not.
 */
#include "game/config/configs.h"

namespace tiptoe {

Json Configs::ToJson() const {
  Json list = Json::array();
  for (const auto& entry : configs) {
    list.push_back({{"pageName", entry.pageName},
                    {"configType", std::string(GameConfigTypeName(entry.configType))},
                    {"fileName", entry.fileName}});
  }
  return Json{{"configs", std::move(list)}};
}

Configs Configs::FromJson(const Json& json) {
  Configs registry;
  const Json& list = JsonArray(json, "configs", "");
  for (size_t i = 0; i < list.size(); ++i) {
    const std::string where = JsonPath("", "configs", i);
    ConfigData entry;
    entry.pageName = JsonString(list[i], "pageName", where);
    const std::string type = JsonString(list[i], "configType", where);
    auto parsed = GameConfigTypeFromName(type);
    // This also rejects the empty name that ToJson writes for a type number without a name.
    if (!parsed) throw AssetError(where + ".configType: \"" + type + "\" is not a table type");
    entry.configType = *parsed;
    entry.fileName = JsonString(list[i], "fileName", where);
    registry.configs.push_back(std::move(entry));
  }
  return registry;
}

}  // namespace tiptoe
