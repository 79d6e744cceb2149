#pragma once
// What a won level pays, decided here rather than on the screen that shows it: the level's bonus
// gold (raised by the gold skill), the next step of the luck bar, and the level recorded as passed,
// all written to the record at once so that a crash after the win keeps them.
#include <cstdint>

namespace tiptoe {

class PlayerData;

struct LevelPayout {
  int level = 0;
  int reward = 0;  // gold paid for the level
  int luckBefore = 0;
  int luckAfter = 0;
  // A full bar earns the skin offer of the luck table.
  bool luckFull() const { return luckAfter >= 100; }
};

// Pays the won `level` into `record` and saves it. A missing table pays nothing of its part and
// says so in the log.
LevelPayout PayLevel(PlayerData& record, int level);

// The factor the reward advert multiplies a level's reward by (the common table's), 0 without it.
int LevelRewardMultiple();

// The extra gold of the reward advert for `level`: its bonus times the factor, paid on top of what
// PayLevel paid.
int64_t AdvertReward(const PlayerData& record, int level);

}  // namespace tiptoe
