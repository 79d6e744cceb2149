/*
 * Connects the chest key event of a world to analytics, so that a GiftKeyFound notification sends
 * the "Gift" event.
 */
#include "game/economy/economy_wiring.h"

#include "engine/core/world.h"
#include "engine/core/world_events.h"
#include "game/progress/economy_events.h"
#include "game/services/sdk_manager.h"

namespace tiptoe {
namespace {

// A named function, so that Unsubscribe and Subscribe below are given the same handler.
void SendGiftEvent(const GiftKeyFound& /*found*/) { SDKManager::instance().sendGameActEvent("Gift"); }

}  // namespace

void InstallEconomyAnalytics(World& world) {
  Notification<const GiftKeyFound&>& gifts = world.GetSystem<WorldEvents>().Of<GiftKeyFound>();
  gifts.Unsubscribe(&SendGiftEvent);  // installing twice still sends one event
  gifts.Subscribe(&SendGiftEvent);
}

void InstallEconomyAnalytics() {
  if (World* world = World::Current()) InstallEconomyAnalytics(*world);
}

}  // namespace tiptoe
