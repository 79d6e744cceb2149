/*
 * Holds the table that ties each field's name to its member pointer and limits. `ForEach` hands
 * out fields in row order, so moving a row changes the binary layout.
 */
#include "game/progress/player_data_fields.h"

namespace tiptoe::record_fields {

const std::array<Field, kCount>& Fields() {
  // Built on the first call and shared afterwards. `kCount` must equal the number of rows: an
  // extra row fails to compile, while a missing one leaves a trailing entry with a null name.
  static const std::array<Field, kCount> fields{{
      {"sound", &PlayerData::sound},
      {"vibration", &PlayerData::vibration},
      {"RemoveADS", &PlayerData::RemoveADS},
      {"level", &PlayerData::level, 0},
      {"gold", &PlayerData::gold, 0},
      {"offlineGold", &PlayerData::offlineGold, 0},
      {"chance", &PlayerData::chance, 0, 3},
      {"luck", &PlayerData::luck, 0},
      {"luckSkin", &PlayerData::luckSkin},
      {"currentSkin", &PlayerData::currentSkin},
      {"skins", &PlayerData::skins},
      {"skills", &PlayerData::skills, 1},
      {"unlockItems", &PlayerData::unlockItems},
      {"items", &PlayerData::items, 0},
      {"getChance", &PlayerData::getChance},
      {"itemADS", &PlayerData::itemADS},
      {"itemUseOnce", &PlayerData::itemUseOnce},
      {"skillFreeTimes", &PlayerData::skillFreeTimes, 0},
      {"dailyCheck", &PlayerData::dailyCheck},
      {"lastSave", &PlayerData::lastSave},
      {"currentRandomLevel", &PlayerData::currentRandomLevel, 0},
      {"RandomLevelList", &PlayerData::RandomLevelList},
      {"version", &PlayerData::version, 1},
      {"dirty", &PlayerData::dirty, std::nullopt, std::nullopt, false},
  }};
  return fields;
}

}  // namespace tiptoe::record_fields
