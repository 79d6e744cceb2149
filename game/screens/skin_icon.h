#pragma once
// The icons of skins on the screens. A skin's icon is the picture among the resources when there is
// one ("Skin/img7"); otherwise it is drawn from the skin's own avatar ("Prefabs/Avatars/Avatar7"),
// so a new skin needs no hand-drawn icon. Drawn icons are kept for the rest of the world's life.
#include <map>
#include <memory>

#include "engine/core/world.h"

namespace tiptoe {

class RawImage;
class Texture;

class SkinIcons : public WorldSystem {
 public:
  explicit SkinIcons(World& world) : world_(world) {}

  // The icon of skin `id`; none (with an error line) when neither a picture nor an avatar exists.
  std::shared_ptr<Texture> Get(int id);

  static constexpr int kIconSize = 256;

 private:
  std::shared_ptr<Texture> Draw(int id);

  World& world_;
  std::map<int, std::shared_ptr<Texture>> icons_;
};

// Shows the icon of skin `id` on `image`; a missing icon leaves the old picture, and `who` is named
// in the error line.
void ShowSkinIcon(RawImage* image, int id, const char* who);

}  // namespace tiptoe
