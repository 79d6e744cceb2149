#include "game/player/player_hooks.h"

#include "engine/core/world.h"
#include "engine/input/replay_end_probe.h"
#include "game/player/player.h"
#include "game/progress/economy_hooks.h"

namespace tiptoe {

void InstallPlayerHooks(World& world) {
  EconomyHooks& hooks = world.GetSystem<EconomyHooks>();
  // The spy is looked up at each call: scenes come and go, the hooks stay with the world.
  hooks.useItemCard = [](ItemType item) {
    if (Player* player = Player::Instance()) player->OnUseItemCard(item);
  };
  hooks.setAvatar = [](int skin) {
    if (Player* player = Player::Instance()) player->SetAvatar(skin);
  };
  world.GetSystem<ReplayEndProbe>().SetProbe(LevelOutcome);
}

}  // namespace tiptoe
