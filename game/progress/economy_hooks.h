#pragma once
// Where the economy operations of the progress record reach the parts of the game that are built
// on top of the record: the screen hub's change notifications, the analytics events and the spy.
// Those libraries link the record, so the record cannot call them; they plug in here instead.
//
// The hooks belong to a World (one EconomyHooks system per world), so two worlds in one process,
// as tests build them, never call into each other's hub or spy. The record, which outlives
// scenes, reaches the hooks of the world that is running when an operation happens; with no world,
// or a world nothing was plugged into, every hook is skipped, as a scene without a hub or without
// a spy is.
//
// Plugging in: world.GetSystem<EconomyHooks>().<hook> = ...; InstallEconomyHooks(world)
// (game/economy/economy_wiring.h) fills the hub and analytics hooks at start-up. The spy's library
// fills useItemCard and setAvatar the same way, from outside this library.
#include <functional>
#include <string>

#include "engine/core/world.h"
#include "game/config/game_enums.h"

namespace tiptoe {

class EconomyHooks : public WorldSystem {
 public:
  explicit EconomyHooks(World& /*world*/) {}

  // The hooks of the running world; none when no world runs or none were plugged into it.
  static EconomyHooks* Current() {
    World* world = World::Current();
    return world ? world->FindSystem<EconomyHooks>() : nullptr;
  }

  // The hub's raising operations: OnGoldChanged, OnItemChanged, OnItemUnlock, OnChanceChanged,
  // OnSkinChanged on UIManager.Instance.
  std::function<void()> goldChanged;
  std::function<void()> itemChanged;
  std::function<void(ItemType)> itemUnlock;
  std::function<void()> chanceChanged;
  std::function<void()> skinChanged;

  // SDKManager.sendGameActEvent: a level event ("Gift").
  std::function<void(const std::string&)> levelEvent;

  // The spy of the scene, when there is one: Player.Instance.OnUseItemCard(item) applies a used
  // card, Player.SetAvatar(skin) dresses the figure in the skin now worn.
  std::function<void(ItemType)> useItemCard;
  std::function<void(int)> setAvatar;
};

}  // namespace tiptoe
