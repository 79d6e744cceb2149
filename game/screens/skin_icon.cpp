#include "game/screens/skin_icon.h"

#include <memory>
#include <string>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/texture.h"
#include "engine/scene/resource_cache.h"
#include "engine/ui/image.h"
#include "game/config/skins_config.h"

namespace tiptoe {

void ShowSkinIcon(RawImage* image, int id, const char* who) {
  if (!image) return;
  const std::string path = Skin::GetSkinIconPath(id);
  std::string error;
  auto asset = image->world()->GetSystem<ResourceCache>().LoadAsset("Texture", path, &error);
  auto texture = std::dynamic_pointer_cast<Texture>(asset);
  if (!texture) {
    Log::Error(std::string(who) + ": no icon \"" + path + "\": " + error);
    return;
  }
  image->texture = texture;
}

}  // namespace tiptoe
