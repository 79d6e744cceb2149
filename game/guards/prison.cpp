#include "game/guards/prison.h"

#include "engine/core/codecs.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "game/flow/my_game_manager.h"
#include "game/progress/player_data.h"

namespace tiptoe {

TIPTOE_DEFINE_COMPONENT(Prison) {
  t.Field("GainItem", &Prison::GainItem);
  t.NeedsTrigger("the spy never gets its card");
  t.Field("ItemView", &Prison::ItemView).NonEmpty("the cell does not show the card it holds");
  t.Method("GetItem", &Prison::GetItem);
}

namespace {
PlayerData* Record() {
  MyGameManager* manager = MyGameManager::Instance();
  return manager ? manager->PlayerData : nullptr;
}
}  // namespace

void Prison::Start() {
  // A card unlocked in an earlier play is not handed out again: the cell stands empty.
  PlayerData* record = Record();
  if (record && ItemView && record->ItemIsUnlock(GainItem)) ItemView->SetActive(false);
}

void Prison::OnTriggerEnter(Collider* other) {
  if (!other || !other->gameObject()->CompareTag("Player")) return;
  GetItem();
}

void Prison::GetItem() {
  PlayerData* record = Record();
  if (!record) return;
  if (!record->ItemIsUnlock(GainItem)) record->AddItem(GainItem);
  // The card in the cell is the card the spy now has.
  if (ItemView) ItemView->SetActive(false);
}

}  // namespace tiptoe
