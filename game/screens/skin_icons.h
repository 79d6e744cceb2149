#pragma once
// The icon of each skin: the packaged picture "Skin/img<id>" when there is one, otherwise a picture
// drawn from the skin's avatar prefab, so a new skin needs no hand-drawn icon. Icons are made once
// per World and shared by every button that shows them.
#include <map>
#include <memory>
#include <string>

#include "engine/core/world.h"

namespace tiptoe {

class GameObject;
class Texture;

class SkinIcons : public WorldSystem {
 public:
  static constexpr int kIconSize = 160;

  explicit SkinIcons(World& world) : world_(world) {}

  // The avatar prefab of a skin, "Prefabs/Avatars/Avatar<id>".
  static std::string AvatarPath(int id);

  // The icon of the skin; none when there is neither a picture nor an avatar to draw (an empty
  // icon, with one error line per skin).
  std::shared_ptr<Texture> Icon(int id);

  // Draws an icon from an avatar object (a template or a live figure): its meshes in their
  // materials' colours, seen from the front and a little above. None when it has no mesh.
  static std::shared_ptr<Texture> Draw(const GameObject& avatar, int size = kIconSize);

 private:
  World& world_;
  std::map<int, std::shared_ptr<Texture>> icons_;
};

}  // namespace tiptoe
