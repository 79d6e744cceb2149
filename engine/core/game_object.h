#pragma once
// A scene object: name, tag, layer, an own active flag, a transform (which holds the parent and the
// children) and components. Active in the hierarchy means the own flag and every ancestor's flag
// are set. Objects are created and destroyed through the World; Destroy takes effect at the end of
// the frame.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/type_info.h"

namespace tiptoe {

class Component;
class Transform;
class World;

class GameObject : public Object {
 public:
  // A new, active, empty object at the root of the active scene.
  explicit GameObject(std::string name = "GameObject");
  ~GameObject() override;

  const std::string& tag() const { return tag_; }
  void set_tag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void set_layer(int layer) { layer_ = layer; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  Transform* transform() const { return transform_; }
  World* world() const { return world_; }
  // Objects kept aside as prefab templates: never in a scene, no hooks run.
  bool isTemplate() const { return isTemplate_; }
  bool destroyed() const { return destroyed_; }

  // Adds a component; it gets Awake at once and OnEnable when the object is active.
  template <class T, class... A>
  T* AddComponent(A&&... args) {
    auto c = std::make_unique<T>(std::forward<A>(args)...);
    T* raw = c.get();
    Attach(std::move(c));
    return raw;
  }
  Component* AddComponent(const TypeInfo& type);
  Component* AddComponent(std::unique_ptr<Component> component) { return Attach(std::move(component)); }

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  Component* GetComponent(const TypeInfo& type) const;
  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  // Calls `f` with each component that is a T, in order, without making a list of them.
  template <class T, class F>
  void ForEachComponent(F&& f) const;
  // Own object first, then the children depth first. Inactive objects are skipped unless asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  // Own object first, then the ancestors.
  template <class T>
  T* GetComponentInParent() const;

  // Calls `operation` on every component of this object that declares it. No receiver at all is an
  // error line. Returns the number of components called.
  int SendMessage(std::string_view operation, const Arg& arg = {});

  GameObject* parentObject() const;
  // The whole hierarchy below this object (including it), depth first. Without `includeInactive`,
  // inactive objects and everything below them are left out.
  std::vector<GameObject*> Hierarchy(bool includeInactive = true) const;

 private:
  friend class World;
  friend class WorldSnapshot;
  friend class Transform;
  Component* Attach(std::unique_ptr<Component> component);
  void UpdateActiveInHierarchy(bool parentActive);
  void CollectHierarchy(std::vector<GameObject*>& out, bool includeInactive) const;

  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool isTemplate_ = false;
  bool destroyed_ = false;
  bool loading_ = false;     // created by a loader; hooks wait for World::AwakeLoaded
  bool persistent_ = false;  // survives scene loads (root objects only)
  World* world_ = nullptr;
  Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace tiptoe

#include "engine/core/component.h"
#include "engine/core/transform.h"

namespace tiptoe {

template <class T>
T* GameObject::GetComponent() const {
  for (auto& c : components_)
    if (auto* t = ComponentAs<T>(c.get())) return t;
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> out;
  for (auto& c : components_)
    if (auto* t = ComponentAs<T>(c.get())) out.push_back(t);
  return out;
}

template <class T, class F>
void GameObject::ForEachComponent(F&& f) const {
  for (auto& c : components_)
    if (auto* t = ComponentAs<T>(c.get())) f(t);
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  for (GameObject* go : Hierarchy(includeInactive))
    if (auto* t = go->GetComponent<T>()) return t;
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  for (GameObject* go : Hierarchy(includeInactive))
    for (auto& c : go->components_)
      if (auto* t = ComponentAs<T>(c.get())) out.push_back(t);
  return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
  for (const GameObject* go = this; go; go = go->parentObject())
    if (auto* found = go->GetComponent<T>()) return found;
  return nullptr;
}

}  // namespace tiptoe
