// The operations that move gold, skills, item cards, chest keys, luck, skins and the offline
// reward. They only keep the record consistent: prices and reward rules are the callers'.
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/date_time.h"
#include "engine/core/log.h"
#include "engine/core/world_events.h"
#include "game/config/common_config.h"
#include "game/config/game_config.h"
#include "game/config/skills_config.h"
#include "game/config/skins_config.h"
#include "game/progress/array_util.h"
#include "game/progress/economy_events.h"
#include "game/progress/player_data.h"

namespace tiptoe {
namespace {

constexpr int kMaxChance = 3;
constexpr int kFreeUpgradesPerDay = 3;

// Tells the running world, if any: the record outlives scenes and worlds.
template <class Event>
void Tell(const Event& event) {
  WorldEvents::PublishCurrent(event);
}

template <class T>
bool Contains(const std::vector<T>& list, const T& value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

template <class T>
void AppendOnce(std::vector<T>& list, const T& value) {
  if (!Contains(list, value)) list.push_back(value);
}

std::string ItemName(ItemType item) {
  const std::string_view name = EnumName(item);
  return name.empty() ? std::to_string(static_cast<int32_t>(item)) : std::string(name);
}

// Gold amounts stay within the 64-bit range instead of wrapping round to the opposite sign.
int64_t SaturatingAdd(int64_t a, int64_t b) {
  int64_t sum = 0;
  if (!__builtin_add_overflow(a, b, &sum)) return sum;
  return b > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
}
int64_t SaturatingSub(int64_t a, int64_t b) {
  int64_t difference = 0;
  if (!__builtin_sub_overflow(a, b, &difference)) return difference;
  return b < 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
}

// Truncated towards zero and held within the 32-bit range (the offline gold is a 32-bit field).
int32_t ClampToInt32(double value) {
  if (std::isnan(value)) return 0;
  if (value >= static_cast<double>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
  if (value <= static_cast<double>(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(value);
}

// A span of ticks in fractional units, as the time-span totals read it.
double TicksIn(int64_t ticks, int64_t ticksPerUnit) {
  return static_cast<double>(ticks) / static_cast<double>(ticksPerUnit);
}
constexpr int64_t kTicksPerMinute = 60 * DateTime::kTicksPerSecond;
constexpr int64_t kTicksPerHour = 60 * kTicksPerMinute;

}  // namespace

// --- Gold ----------------------------------------------------------------------------------------

void PlayerData::AddGold(int64_t count) {
  dirty = true;
  gold = SaturatingAdd(gold, count);
  Tell(GoldChanged{gold});
}

bool PlayerData::UseGold(int64_t count) {
  if (gold < count) return false;
  gold = SaturatingSub(gold, count);
  dirty = true;
  Tell(GoldChanged{gold});
  return true;
}

// --- Skills --------------------------------------------------------------------------------------

int PlayerData::GetSkillLevel(SkillType type) const {
  auto it = skills.find(type);
  return it == skills.end() ? 1 : it->second;
}

Skill PlayerData::GetSkill(SkillType type) const {
  Skill skill;
  if (const SkillsConfig* table = GameConfig::Instance().GetConfig<SkillsConfig>())
    skill.data = table->GetSkillData(type);
  skill.level = GetSkillLevel(type);
  return skill;
}

float PlayerData::GetSkillBonus(SkillType type) const { return GetSkill(type).GetBonus(); }

bool PlayerData::UpgradeSkill(Skill& skill, bool cost) {
  if (skill.level >= skill.GetMaxLevel()) return false;
  // A paid upgrade the gold does not cover is refused as a whole: the level is never raised for
  // nothing, whatever the caller checked before.
  if (cost && !UseGold(skill.GetCost())) return false;
  skill.level += 1;
  skills[skill.data.type] = skill.level;
  dirty = true;
  return true;
}

bool PlayerData::HasUpgradeSkillFreeChance(SkillType skill) const {
  auto it = skillFreeTimes.find(skill);
  return it == skillFreeTimes.end() || it->second < kFreeUpgradesPerDay;
}

void PlayerData::UseUpgradeSkillFreeChance(SkillType skill) {
  if (!HasUpgradeSkillFreeChance(skill)) return;
  auto [it, added] = skillFreeTimes.try_emplace(skill, 1);
  if (!added) it->second += 1;
  dirty = true;
}

// --- Item cards ----------------------------------------------------------------------------------

bool PlayerData::ItemIsUnlock(ItemType item) const { return Contains(unlockItems, item); }
bool PlayerData::IsItemADSViewed(ItemType item) const { return Contains(itemADS, item); }
bool PlayerData::IsItemUsed(ItemType item) const { return Contains(itemUseOnce, item); }

int PlayerData::GetItemCount(ItemType item) const {
  auto it = items.find(item);
  return it == items.end() ? 0 : it->second;
}

void PlayerData::AddItem(ItemType item) {
  Log::Info("GOT ITEM:" + ItemName(item));
  if (!ItemIsUnlock(item)) {
    unlockItems.push_back(item);
    Tell(ItemUnlocked{item});
  }
  auto [it, added] = items.try_emplace(item, 1);
  if (!added && it->second < std::numeric_limits<int32_t>::max()) it->second += 1;
  dirty = true;
  Tell(ItemsChanged{});
}

void PlayerData::AddADSItem(ItemType item) {
  AppendOnce(itemADS, item);
  AddItem(item);
}

void PlayerData::UseItem(ItemType item) {
  auto it = items.find(item);
  if (it == items.end() || it->second <= 0) return;
  it->second -= 1;
  // Potions work once per level; gun cards may be used again and again.
  if (item != ItemType::GUN) AppendOnce(itemUseOnce, item);
  dirty = true;
  Tell(ItemsChanged{});
  Tell(ItemCardUsed{item});
}

// --- Chest keys ----------------------------------------------------------------------------------

void PlayerData::AddChance() {
  if (chance < kMaxChance) {
    chance += 1;
    dirty = true;
    Tell(ChanceChanged{chance});
    Tell(GiftKeyFound{});
  }
  getChance = true;
}

void PlayerData::UseChance() {
  if (chance <= 0) return;
  chance -= 1;
  dirty = true;
  Tell(ChanceChanged{chance});
}

void PlayerData::GetADSChance() {
  chance = kMaxChance;
  dirty = true;
  Tell(ChanceChanged{chance});
}

// --- Luck ----------------------------------------------------------------------------------------

void PlayerData::SetLuck(int value) {
  luck = value;
  dirty = true;
}

void PlayerData::NextLuckSkin() {
  switch (luckSkin) {
    case SkinType::DISCOUNT_SKIN1:
      luckSkin = SkinType::DISCOUNT_SKIN2;
      break;
    case SkinType::DISCOUNT_SKIN2:
      luckSkin = SkinType::LUCY_SKIN;
      break;
    case SkinType::LUCY_SKIN:
      luckSkin = SkinType::DISCOUNT_SKIN1;
      break;
    case SkinType::CHEST_SKIN:
      break;
  }
}

// --- Skins ---------------------------------------------------------------------------------------

void PlayerData::SetCurrentSkin(int skin) {
  currentSkin = skin;
  dirty = true;
  Tell(SkinChanged{currentSkin});
}

bool PlayerData::HasSkin(int id) const { return Contains(skins, static_cast<int32_t>(id)); }

void PlayerData::AddSkin(int id) {
  if (HasSkin(id)) return;
  skins.push_back(id);
  SetCurrentSkin(id);
  dirty = true;
}

std::optional<SkinData> PlayerData::GetRandomSkin(SkinType type) const {
  const SkinsConfig* table = GameConfig::Instance().GetConfig<SkinsConfig>();
  if (!table) return std::nullopt;
  std::vector<SkinData> pool = table->GetSkinDatas(type);
  std::erase_if(pool, [this](const SkinData& skin) { return HasSkin(skin.id); });
  if (pool.empty()) return std::nullopt;
  return ArrayUtil::GetRandomItem(pool);
}

// --- Offline reward ------------------------------------------------------------------------------

void PlayerData::CheckOfflineReward() {
  const DateTime now = DateTime::Now();
  if (lastSave.IsNever()) {
    lastSave = now;
    return;
  }
  const CommonConfig* common = GameConfig::Instance().GetConfig<CommonConfig>();
  if (!common) return;  // without the table nothing is known to be due; the time away is kept
  const int64_t awayTicks = now.ticks - lastSave.ticks;
  // A clock set back gives no time away rather than a negative reward.
  if (awayTicks < 0) return;
  if (TicksIn(awayTicks, DateTime::kTicksPerSecond) < common->OfflineMinTime) return;
  const double minutes = TicksIn(awayTicks, kTicksPerHour) > common->OfflineMaxTime
                             ? static_cast<double>(common->OfflineMaxTime) * 60.0
                             : TicksIn(awayTicks, kTicksPerMinute);
  // Exact halves go to the even neighbour (the default rounding mode).
  const double base = std::nearbyint(minutes / 60.0 * static_cast<double>(common->OfflineGoldPerHour));
  const float factor = 1.0f + GetSkillBonus(SkillType::OFFLINE_BONUS);
  const int64_t earned = ClampToInt32(base * static_cast<double>(factor));
  offlineGold = static_cast<int32_t>(std::clamp<int64_t>(static_cast<int64_t>(offlineGold) + earned,
                                                         std::numeric_limits<int32_t>::min(),
                                                         std::numeric_limits<int32_t>::max()));
  Save();
}

void PlayerData::GetOfflineReward(bool multiple) {
  int64_t m = 1;
  if (multiple) {
    const CommonConfig* common = GameConfig::Instance().GetConfig<CommonConfig>();
    m = common ? common->ADSOfflineMultipleReward : 1;
  }
  // Taken in 64 bits: a large reward times the multiple must not wrap round to a loss.
  AddGold(static_cast<int64_t>(offlineGold) * m);
  offlineGold = 0;
  Save();
}

}  // namespace tiptoe
