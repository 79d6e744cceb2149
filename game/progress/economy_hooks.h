#pragma once
// Where the economy operations of the progress record reach the parts of the game that are built
// on top of the record: the screen hub's change notifications, the analytics events and the spy.
// Those libraries link the record, so the record cannot call them; they plug in here instead.
// InstallEconomyHooks() (economy_wiring.h) fills the hub and analytics hooks at start-up; the spy
// hooks belong to the spy's library. An empty hook is skipped, as a scene without a hub or without
// a spy is.
#include <functional>
#include <string>

#include "game/config/game_enums.h"

namespace tiptoe {

struct EconomyHooks {
  // The hub's raising operations: OnGoldChanged, OnItemChanged, OnItemUnlock, OnChanceChanged,
  // OnSkinChanged on UIManager.Instance.
  static inline std::function<void()> goldChanged;
  static inline std::function<void()> itemChanged;
  static inline std::function<void(ItemType)> itemUnlock;
  static inline std::function<void()> chanceChanged;
  static inline std::function<void()> skinChanged;

  // SDKManager.sendGameActEvent: a level event ("Gift").
  static inline std::function<void(const std::string&)> levelEvent;

  // The spy of the scene, when there is one: Player.Instance.OnUseItemCard(item) applies a used
  // card, Player.SetAvatar(skin) dresses the figure in the skin now worn.
  static inline std::function<void(ItemType)> useItemCard;
  static inline std::function<void(int)> setAvatar;

  // Empties every hook (tests; nothing in the game unplugs).
  static void Clear() {
    goldChanged = nullptr;
    itemChanged = nullptr;
    itemUnlock = nullptr;
    chanceChanged = nullptr;
    skinChanged = nullptr;
    levelEvent = nullptr;
    useItemCard = nullptr;
    setAvatar = nullptr;
  }
};

}  // namespace tiptoe
