/*
 * Plays one chest visit against the player's record. Open checks that a chest and a key remain,
 * lets DrawRow choose the contents, then spends the key, pays the reward and saves. DrawRow
 * decides from left_ and gotSkin_, which Open updates after the draw.
 */
#include "game/economy/chest_round.h"

#include "engine/core/log.h"
#include "game/config/game_config.h"
#include "game/progress/player_data.h"

namespace tiptoe {
namespace {
constexpr int kLastChestsForPrize = 2;

ChestData Empty() {
  ChestData empty;
  empty.rewardType = ChestRewardType::HIDDEN;
  return empty;
}
}  // namespace

ChestRound::ChestRound() = default;

ChestData ChestRound::DrawRow(const PlayerData& record) const {
  // left_ still counts the chest being opened: it is 9 for the first, 2 for the eighth and 1 for
  // the ninth. Decrementing it before the draw would let skins in from the seventh.
  const bool withSkins = !gotSkin_ && left_ <= kLastChestsForPrize;
  if (withSkins && left_ <= 1) {
    ChestData prize;
    prize.rewardType = ChestRewardType::SKIN;
    return prize;
  }
  // A draw given to the constructor replaces the table, but not the sure prize above.
  if (draw_) return draw_(withSkins);
  const ChestConfig* table = GameConfig::Instance().GetConfig<ChestConfig>();
  if (!table) {
    Log::Error("ChestRound: no chest table, so the chest is empty");
    return Empty();
  }
  auto unlocked = [&record](ItemType type) { return record.ItemIsUnlock(type); };
  return withSkins ? table->GetRandomAll(unlocked) : table->GetRandomNoSkin(unlocked);
}

std::optional<ChestData> ChestRound::Open(PlayerData& record, int32_t prizeSkin) {
  if (left_ <= 0 || record.GetChanceCount() <= 0) return std::nullopt;
  ChestData row = DrawRow(record);
  record.UseChance();
  --left_;
  switch (row.rewardType) {
    case ChestRewardType::GOLD:
      record.AddGold(row.count);
      break;
    case ChestRewardType::SKIN:
      record.AddSkin(prizeSkin);
      gotSkin_ = true;
      break;
    case ChestRewardType::GUN:
    case ChestRewardType::STEALTH_POTION:
    case ChestRewardType::SMALLER_POTION:
      if (auto type = ChestRewardItem(row.rewardType)) record.AddItem(*type);
      break;
    // HIDDEN, the row used when the table is missing, pays nothing.
    default:
      break;
  }
  record.Save();
  return row;
}

}  // namespace tiptoe
