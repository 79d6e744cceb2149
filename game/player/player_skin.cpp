#include "game/player/player_skin.h"

#include <memory>

#include "engine/core/codecs.h"
#include "engine/render/texture.h"
#include "engine/ui/image.h"
#include "game/flow/my_game_manager.h"
#include "game/progress/player_data.h"
#include "game/screens/skin_icon.h"
#include "game/screens/ui_manager.h"

namespace tiptoe {

TIPTOE_DEFINE_COMPONENT(PlayerSkin) { t.Method("UpdateSkin", &PlayerSkin::UpdateSkin); }

void PlayerSkin::OnEnable() {
  UIManager::onSkinChangedHandler.Subscribe(this, &PlayerSkin::UpdateSkin);
  // A change made while this object was disabled was not heard, so the icon is read afresh.
  UpdateSkin();
}

void PlayerSkin::OnDisable() { UIManager::onSkinChangedHandler.Unsubscribe(this, &PlayerSkin::UpdateSkin); }

void PlayerSkin::UpdateSkin() {
  MyGameManager* manager = MyGameManager::Instance();
  if (!manager || !manager->PlayerData) return;
  auto texture = world()->GetSystem<SkinIcons>().Get(manager->PlayerData->currentSkin);
  // Without an icon the old one stays rather than a blank square; an image waiting switched off
  // for its first icon shows once it has one.
  if (!texture) return;
  if (auto* image = GetComponent<Image>()) {
    image->sprite = texture;
    image->set_enabled(true);
  }
  if (auto* raw = GetComponent<RawImage>()) {
    raw->texture = texture;
    raw->set_enabled(true);
  }
}

}  // namespace tiptoe
