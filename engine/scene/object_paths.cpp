/*
 * Turns slash-joined names into objects and back. With several roots, FindAtPath matches the first
 * name itself and leaves the rest to FindBelow, which uses Transform::Find; PathOf climbs the
 * parents instead.
 */
#include "engine/scene/object_paths.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"

namespace tiptoe {
GameObject* FindBelow(GameObject* from, std::string_view path) {
  if (path.empty()) return from;
  Transform* found = from->transform()->Find(path);
  return found ? found->gameObject() : nullptr;
}

GameObject* FindAtPath(const std::vector<GameObject*>& roots, bool singleRoot, std::string_view path) {
  if (roots.empty()) return nullptr;
  if (singleRoot) return FindBelow(roots.front(), path);
  size_t slash = path.find('/');
  std::string_view first = path.substr(0, slash);
  // For "Canvas/Panel" the first root named Canvas decides: if it has no Panel, later roots of
  // that name are not tried.
  for (GameObject* root : roots)
    if (root->name() == first) return slash == std::string_view::npos ? root : FindBelow(root, path.substr(slash + 1));
  return nullptr;
}

std::string PathOf(const GameObject* object, const GameObject* top, bool nameTop) {
  std::vector<const GameObject*> chain;
  for (const GameObject* go = object; go; go = go->parentObject()) {
    // When object is top and nameTop is false, the chain stays empty, which gives the empty path.
    if (go == top && !nameTop) break;
    chain.push_back(go);
    if (go == top) break;
  }
  std::string path;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    if (it != chain.rbegin()) path += '/';
    path += (*it)->name();
  }
  return path;
}

}  // namespace tiptoe
