/*
 * Turns a GameConfigType into an object of the matching table class, either empty or filled from
 * JSON, and upper-cases class names for comparison. The two switches run in parallel, so a new
 * table type needs a case in both. The caller owns the returned table.
 */
#include "game/config/table_types.h"

namespace tiptoe {

std::string UpperCaseClassName(std::string_view className) {
  std::string upper(className);
  for (char& c : upper) {
    // Only the letters a to z change, and the result does not depend on the locale, as it could
    // with std::toupper.
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return upper;
}

std::unique_ptr<DataAsset> CreateTable(GameConfigType type) {
  switch (type) {
    case GameConfigType::LEVELSCONFIG:
      return std::make_unique<LevelsConfig>();
    case GameConfigType::SKILLSCONFIG:
      return std::make_unique<SkillsConfig>();
    case GameConfigType::LUCKCONFIG:
      return std::make_unique<LuckConfig>();
    case GameConfigType::SKINSCONFIG:
      return std::make_unique<SkinsConfig>();
    case GameConfigType::COMMONCONFIG:
      return std::make_unique<CommonConfig>();
    case GameConfigType::CHESTCONFIG:
      return std::make_unique<ChestConfig>();
    case GameConfigType::ITEMSCONFIG:
      return std::make_unique<ItemsConfig>();
  }
  // Reached only when type holds a number without a case, for example after a cast from an
  // integer; the caller then gets null.
  return nullptr;
}

std::unique_ptr<DataAsset> TableFromJson(GameConfigType type, const Json& json) {
  switch (type) {
    case GameConfigType::LEVELSCONFIG:
      // FromJson returns the table by value, and make_unique constructs the heap object from that
      // temporary.
      return std::make_unique<LevelsConfig>(LevelsConfig::FromJson(json));
    case GameConfigType::SKILLSCONFIG:
      return std::make_unique<SkillsConfig>(SkillsConfig::FromJson(json));
    case GameConfigType::LUCKCONFIG:
      return std::make_unique<LuckConfig>(LuckConfig::FromJson(json));
    case GameConfigType::SKINSCONFIG:
      return std::make_unique<SkinsConfig>(SkinsConfig::FromJson(json));
    case GameConfigType::COMMONCONFIG:
      return std::make_unique<CommonConfig>(CommonConfig::FromJson(json));
    case GameConfigType::CHESTCONFIG:
      return std::make_unique<ChestConfig>(ChestConfig::FromJson(json));
    case GameConfigType::ITEMSCONFIG:
      return std::make_unique<ItemsConfig>(ItemsConfig::FromJson(json));
  }
  return nullptr;
}

}  // namespace tiptoe
