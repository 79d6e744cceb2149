/*
 * Supplies one shared texture per skin id, made on the first request. Icon looks in icons_, then
 * loads a picture through the world's ResourceCache, then hands the avatar prefab to Draw, which
 * collects its triangles and rasterizes them. The prefab is read as a const template, so no copy
 * enters the scene and nothing has to be destroyed afterwards. The outcome is stored even when it
 * is empty.
 */
#include "game/screens/skin_icons.h"

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/transform.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/resource_cache.h"
#include "engine/scene/scene_files.h"
#include "game/config/skins_config.h"
#include "game/player/tools/icon_rasterizer.h"

namespace tiptoe {

std::string SkinIcons::AvatarPath(int id) { return "Prefabs/Avatars/Avatar" + std::to_string(id); }

std::shared_ptr<Texture> SkinIcons::Icon(int id) {
  if (auto it = icons_.find(id); it != icons_.end()) return it->second;
  ResourceCache& cache = world_.GetSystem<ResourceCache>();
  std::shared_ptr<Texture> icon;
  std::string pictureError;
  // A packaged picture wins: an artist may want a pose the figure cannot give.
  std::string missing;
  // The cast gives null when the loaded asset is not a Texture, and the avatar is then used just
  // as if there were no picture.
  if (Resources::Find(Skin::GetSkinIconPath(id), {".png", ".jpg"}, &missing))
    icon = std::dynamic_pointer_cast<Texture>(cache.LoadAsset("Texture", Skin::GetSkinIconPath(id), &pictureError));
  std::string avatarError;
  if (!icon) {
    if (const GameObject* avatar = SceneFiles::LoadPrefab(world_, AvatarPath(id), &avatarError)) icon = Draw(*avatar);
  }
  if (!icon)
    Log::Error("SkinIcons: skin " + std::to_string(id) + " has no picture \"" + Skin::GetSkinIconPath(id) +
               "\" and no avatar to draw it from (" + avatarError + "); its icon stays empty");
  // An empty result is stored too: later calls return it from the lookup at the top, without
  // another search or error line. A picture or avatar that turns up later is therefore not noticed
  // by this object.
  icons_[id] = icon;
  return icon;
}

// Keeps nothing itself: each call makes a new square texture with sides of the given size, and
// only Icon stores what it gets.
std::shared_ptr<Texture> SkinIcons::Draw(const GameObject& avatar, int size) {
  std::vector<IconTriangle> triangles;
  for (const GameObject* part : avatar.Hierarchy(false)) {
    const auto* filter = part->GetComponent<MeshFilter>();
    const auto* renderer = part->GetComponent<MeshRenderer>();
    if (!filter || !renderer || !filter->sharedMesh()) continue;
    const Mesh& mesh = *filter->sharedMesh();
    const std::shared_ptr<Material> material = renderer->sharedMaterial();
    const Color color = material ? material->color() : Color::white();
    const std::vector<Vector3>& vertices = mesh.vertices();
    const std::vector<int32_t>& indices = mesh.triangles();
    const Transform* t = part->transform();
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
      const auto at = [&](size_t k) {
        // A negative index becomes a huge unsigned value, so the single comparison below catches
        // both ends. With 8 vertices, -1 and 8 both give the zero point instead of a read outside
        // the array.
        const auto index = static_cast<size_t>(indices[k]);
        return index < vertices.size() ? t->TransformPoint(vertices[index]) : Vector3{};
      };
      triangles.push_back(IconTriangle{at(i), at(i + 1), at(i + 2), color});
    }
  }
  // No error line here; Icon reports the empty result.
  if (triangles.empty()) return nullptr;
  IconRasterizer raster(size);
  // From the front (the figure faces +z) and a little above, as the player sees it in the level.
  raster.Draw(triangles, Vector3{0.15f, -0.35f, -1.0f});
  auto texture = std::make_shared<Texture>();
  texture->SetPixels(raster.size(), raster.size(), raster.pixels());
  return texture;
}

}  // namespace tiptoe
