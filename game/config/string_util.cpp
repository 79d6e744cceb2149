/*
 * Shortens gold amounts by trying the units from the largest down; integer division drops the
 * remainder, so 1999999 shows as 1999K.
 */
#include "game/config/string_util.h"

#include <array>

namespace tiptoe {

std::string StringUtil::GetGoldString(int64_t gold) {
  struct Unit {
    int64_t size;
    char letter;
  };
  constexpr std::array<Unit, 4> kUnits = {{{TRILLION, 'T'}, {BILLION, 'B'}, {MILLION, 'M'}, {THOUSAND, 'K'}}};
  for (const Unit& unit : kUnits) {
    if (gold > 100 * unit.size) return std::to_string(gold / unit.size) + unit.letter;
  }
  return std::to_string(gold);
}

}  // namespace tiptoe
