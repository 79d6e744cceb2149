#pragma once
// The luck table: the steps of the luck bar, in percent. The bar moves from one step to the next
// after each won level and grants a skin at 100.
#include <vector>

#include "game/config/data_asset.h"

namespace tiptoe {

class LuckConfig : public DataAsset {
 public:
  static constexpr const char* kClassName = "LuckConfig";

  std::vector<int32_t> luckSteps;  // sorted ascending

  // The step after the first step equal to `current`; the first step when `current` is not a
  // step (a new player's 0). At the last step the bar stays there, and an empty table leaves
  // `current` as it is, rather than reading past the list.
  int GetNextLuck(int current) const;

  void SerializeObject(const ExcelSheet& table) override;
  Json ToJson() const override;
  static LuckConfig FromJson(const Json& json);
};

}  // namespace tiptoe
