#pragma once
// One row of common values: advert rewards, reward multipliers and the offline reward rules.
#include <array>

#include "game/config/data_asset.h"
#include "game/config/record_fields.h"

namespace tiptoe {

class CommonConfig : public DataAsset {
 public:
  static constexpr const char* kClassName = "CommonConfig";

  int32_t ADSRewardGold = 0;
  int32_t ADSOfflineMultipleReward = 0;
  int32_t ADSLevelMultipleReward = 0;
  int32_t OfflineGoldPerHour = 0;
  int32_t OfflineMinTime = 0;  // seconds
  int32_t OfflineMaxTime = 0;  // hours

  static constexpr std::array<RecordField<CommonConfig>, 6> Fields() {
    return {{{"ADSRewardGold", &CommonConfig::ADSRewardGold},
             {"ADSOfflineMultipleReward", &CommonConfig::ADSOfflineMultipleReward},
             {"ADSLevelMultipleReward", &CommonConfig::ADSLevelMultipleReward},
             {"OfflineGoldPerHour", &CommonConfig::OfflineGoldPerHour},
             {"OfflineMinTime", &CommonConfig::OfflineMinTime},
             {"OfflineMaxTime", &CommonConfig::OfflineMaxTime}}};
  }

  // Reads the first value row only; further rows are ignored.
  void SerializeObject(const ExcelSheet& table) override;
  Json ToJson() const override;
  static CommonConfig FromJson(const Json& json);
};

}  // namespace tiptoe
