#include "game/player/player_skin.h"

#include <memory>

#include "engine/core/codecs.h"
#include "engine/core/log.h"
#include "engine/render/texture.h"
#include "engine/scene/resource_cache.h"
#include "engine/ui/image.h"
#include "game/config/skins_config.h"
#include "game/flow/my_game_manager.h"
#include "game/progress/player_data.h"
#include "game/screens/ui_manager.h"

namespace tiptoe {

TIPTOE_DEFINE_COMPONENT(PlayerSkin) { t.Method("UpdateSkin", &PlayerSkin::UpdateSkin); }

void PlayerSkin::OnEnable() {
  UIManager::onSkinChangedHandler.Subscribe(this, &PlayerSkin::UpdateSkin);
  UpdateSkin();
}

void PlayerSkin::OnDisable() { UIManager::onSkinChangedHandler.Unsubscribe(this, &PlayerSkin::UpdateSkin); }

void PlayerSkin::UpdateSkin() {
  MyGameManager* manager = MyGameManager::Instance();
  if (!manager || !manager->PlayerData) return;
  const std::string path = Skin::GetSkinIconPath(manager->PlayerData->currentSkin);
  std::string error;
  auto texture =
      std::dynamic_pointer_cast<Texture>(world()->GetSystem<ResourceCache>().LoadAsset("Texture", path, &error));
  if (!texture) {
    // The old icon stays rather than a blank square.
    Log::Error("PlayerSkin: no icon \"" + path + "\": " + error);
    return;
  }
  if (auto* image = GetComponent<Image>()) image->sprite = texture;
  if (auto* raw = GetComponent<RawImage>()) raw->texture = texture;
}

}  // namespace tiptoe
