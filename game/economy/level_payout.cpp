/*
 * Pays out a won level and works out the advert reward for it. PayLevel changes and saves the
 * record, and returns the gold paid with the luck before and after. AdvertReward takes the record
 * as const and just computes an amount, so crediting it is up to the caller.
 */
#include "game/economy/level_payout.h"

#include "engine/core/log.h"
#include "game/config/common_config.h"
#include "game/config/game_config.h"
#include "game/config/levels_config.h"
#include "game/config/luck_config.h"
#include "game/progress/player_data.h"

namespace tiptoe {
namespace {

int LevelBonus(const PlayerData& record, int level) {
  const LevelsConfig* table = GameConfig::Instance().GetConfig<LevelsConfig>();
  if (!table) {
    Log::Error("LevelPayout: no level table, so the level pays nothing");
    return 0;
  }
  return table->GetLevelBonus(level, record.GetSkillBonus(SkillType::GOLD_BONUS));
}

int NextLuck(int luck) {
  // A full bar stays full here; nothing in this step resets it.
  if (luck >= 100) return luck;
  const LuckConfig* table = GameConfig::Instance().GetConfig<LuckConfig>();
  if (!table) {
    Log::Error("LevelPayout: no luck table, so the luck bar stays where it is");
    return luck;
  }
  return table->GetNextLuck(luck);
}

}  // namespace

LevelPayout PayLevel(PlayerData& record, int level) {
  LevelPayout paid;
  paid.level = level;
  record.SetLevel(level);
  paid.reward = LevelBonus(record, level);
  record.AddGold(paid.reward);
  // Read before SetLuck, so the result holds both ends of the bar's move.
  paid.luckBefore = record.GetLuck();
  paid.luckAfter = NextLuck(paid.luckBefore);
  record.SetLuck(paid.luckAfter);
  record.Save();
  return paid;
}

int LevelRewardMultiple() {
  const CommonConfig* table = GameConfig::Instance().GetConfig<CommonConfig>();
  if (!table) {
    Log::Error("LevelPayout: no common table, so the advert multiplies nothing");
    return 0;
  }
  return table->ADSLevelMultipleReward;
}

int64_t AdvertReward(const PlayerData& record, int level) {
  // The bonus is recomputed from the record's present gold skill. Widening before the
  // multiplication keeps, say, 1000000000 times 3 from overflowing an int.
  return static_cast<int64_t>(LevelBonus(record, level)) * LevelRewardMultiple();
}

}  // namespace tiptoe
