/*
 * Supplies the texture for a skin's icon and puts it on a screen image. Get answers from a
 * per-world map first, then from a picture among the resources, and last from Draw, which copies
 * the triangles of a briefly spawned avatar and rasterizes them. Whatever succeeds is stored under
 * the skin's id, so later calls share one texture.
 */
#include "game/screens/skin_icon.h"

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/transform.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/scene_files.h"
#include "engine/ui/image.h"
#include "game/config/skins_config.h"
#include "game/icons/icon_rasterizer.h"

namespace tiptoe {
namespace {
// A three-quarter view from the front and a little above, as the shop shows a figure.
const Vector3 kViewDirection{-0.45f, -0.3f, -1.0f};
constexpr const char* kAvatarPrefix = "Prefabs/Avatars/Avatar";
}  // namespace

// A failure is not stored, so the next call for that id tries both sources again.
std::shared_ptr<Texture> SkinIcons::Get(int id) {
  if (auto it = icons_.find(id); it != icons_.end()) return it->second;
  const std::string path = Skin::GetSkinIconPath(id);
  std::shared_ptr<Texture> icon;
  std::string error;
  // Checking first keeps a skin without a picture from logging a load error; a picture that is
  // found but does not load is logged, and Draw takes over.
  if (Resources::Find(path, {".png", ".jpg"}, &error)) {
    icon = Texture::Load(path, &error);
    if (!icon) Log::Error("skin icon \"" + path + "\": " + error);
  }
  if (!icon) icon = Draw(id);
  if (icon) icons_[id] = icon;
  return icon;
}

std::shared_ptr<Texture> SkinIcons::Draw(int id) {
  const std::string prefab = kAvatarPrefix + std::to_string(id);
  std::string error;
  GameObject* avatar = SceneFiles::InstantiatePrefab(world_, prefab, nullptr, &error);
  if (!avatar) {
    Log::Error("skin " + std::to_string(id) + " has no icon and no avatar to draw one from: " + error);
    return nullptr;
  }
  // Never drawn in the scene: only its shapes are read, and it goes at the end of the frame.
  avatar->SetActive(false);
  std::vector<IconTriangle> triangles;
  for (MeshFilter* filter : avatar->GetComponentsInChildren<MeshFilter>(true)) {
    const std::shared_ptr<Mesh>& mesh = filter->sharedMesh();
    auto* renderer = filter->GetComponent<MeshRenderer>();
    // A part whose renderer is missing or switched off stays out of the icon.
    if (!mesh || !renderer || !renderer->enabled()) continue;
    const std::shared_ptr<Material> material = renderer->sharedMaterial();
    const Color colour = material ? material->color() : Color::white();
    const Transform* t = filter->transform();
    const auto& vertices = mesh->vertices();
    const auto& indices = mesh->triangles();
    // Whole triangles only: 7 indices give those starting at 0 and 3, and the last index is left
    // over.
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
      const auto at = [&](size_t k) { return t->TransformPoint(vertices[static_cast<size_t>(indices[i + k])]); };
      triangles.push_back({at(0), at(1), at(2), colour});
    }
  }
  // The triangles are copies in world space, so the avatar can go now, before the empty check
  // returns.
  world_.Destroy(avatar);
  if (triangles.empty()) {
    Log::Error(prefab + ": nothing to draw a skin icon from");
    return nullptr;
  }
  IconRasterizer rasterizer(kIconSize);
  rasterizer.Draw(triangles, kViewDirection);
  auto texture = std::make_shared<Texture>();
  texture->SetPixels(rasterizer.size(), rasterizer.size(), rasterizer.pixels());
  texture->set_filterMode(FilterMode::Bilinear);
  return texture;
}

void ShowSkinIcon(RawImage* image, int id, const char* who) {
  if (!image) return;
  if (auto icon = image->world()->GetSystem<SkinIcons>().Get(id)) {
    image->texture = icon;
    // Clears any earlier tint, which would otherwise colour the icon.
    image->set_color(Color::white());
  } else {
    Log::Error(std::string(who) + ": no icon for skin " + std::to_string(id));
  }
}

}  // namespace tiptoe
