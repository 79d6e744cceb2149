#pragma once
// One visit to the chest screen: nine chests, one key each. The prize skin can only come from the
// last two: the eighth is drawn from the whole chest table, the ninth holds the prize for sure when
// the eighth did not, and every other draw leaves the skin rows out.
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>

#include "game/config/chest_config.h"

namespace tiptoe {

class PlayerData;

class ChestRound {
 public:
  static constexpr int kChests = 9;

  // A draw from the chest table, with or without its skin rows.
  using Draw = std::function<ChestData(bool withSkins)>;

  // Draws from the shipped chest table (an empty chest without it, said in the log).
  ChestRound();
  explicit ChestRound(Draw draw) : draw_(std::move(draw)) {}

  // Opens the next chest for `prizeSkin` with one of the record's keys and pays what it holds into
  // the record, saved. None without a key or once every chest is open.
  std::optional<ChestData> Open(PlayerData& record, int32_t prizeSkin);

  int left() const { return left_; }
  bool gotSkin() const { return gotSkin_; }

 private:
  ChestData DrawRow(const PlayerData& record) const;

  Draw draw_;
  int left_ = kChests;
  bool gotSkin_ = false;
};

}  // namespace tiptoe
