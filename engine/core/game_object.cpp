/*
 * Keeps a game object's components, its place in the hierarchy and its cached active state
 * together. The object owns its components, while the World is told of new components and
 * activation changes once world_ is set. Activation flows from parent to children, and the
 * hierarchy walks rely on the cached result rather than asking the ancestors.
 */
#include "engine/core/game_object.h"

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace tiptoe {

// The transform becomes the first component. components_ owns it and transform_ is a plain pointer
// to it, so it must stay in the list as long as the object lives.
GameObject::GameObject(std::string name) {
  name_ = std::move(name);
  auto t = std::make_unique<Transform>();
  transform_ = t.get();
  t->gameObject_ = this;
  components_.push_back(std::move(t));
}

GameObject::~GameObject() {
  // Children are owned by the World, not by their parent; only unhook the hierarchy here.
  if (transform_) {
    // The body runs before components_ is destroyed, so the transform is still valid. Writing
    // parent_ directly leaves the list being walked unchanged.
    for (Transform* child : transform_->children_) child->parent_ = nullptr;
    transform_->children_.clear();
    transform_->Detach();
  }
}

// The World hears only of a change in the effective state. Switching on a child of an inactive
// parent sets its own flag but sends no notice.
void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  Transform* parent = transform_->parent();
  bool parentActive = parent ? parent->gameObject()->activeInHierarchy() : true;
  bool before = activeInHierarchy_;
  UpdateActiveInHierarchy(parentActive);
  if (before != activeInHierarchy_ && world_) world_->ObjectActivationChanged(this);
}

// Passes the new state down the whole subtree; a child whose own flag is off stays inactive
// whatever its parent does.
void GameObject::UpdateActiveInHierarchy(bool parentActive) {
  activeInHierarchy_ = parentActive && activeSelf_;
  for (Transform* child : transform_->children()) child->gameObject()->UpdateActiveInHierarchy(activeInHierarchy_);
}

Component* GameObject::Attach(std::unique_ptr<Component> component) {
  Component* raw = component.get();
  raw->gameObject_ = this;
  components_.push_back(std::move(component));
  // The owner is set and the component listed first, so code run by the World can already find
  // both.
  if (world_) world_->ComponentAttached(raw);
  return raw;
}

Component* GameObject::AddComponent(const TypeInfo& type) {
  auto c = type.Create();
  if (!c) {
    Log::Error("cannot create a component of type " + type.name());
    return nullptr;
  }
  return Attach(std::move(c));
}

Component* GameObject::GetComponent(const TypeInfo& type) const {
  for (auto& c : components_)
    if (c->Type().IsA(type)) return c.get();
  return nullptr;
}

int GameObject::SendMessage(std::string_view operation, const Arg& arg) {
  int called = 0;
  // Handlers may add components; walk a snapshot.
  std::vector<Ref<Component>> receivers;
  for (auto& c : components_) receivers.emplace_back(c.get());
  for (auto& ref : receivers) {
    // A component destroyed by an earlier handler yields null here and is skipped.
    Component* c = ref.get();
    if (!c) continue;
    const MethodInfo* m = c->Type().FindMethod(operation);
    if (!m) continue;
    std::string error;
    if (m->call(*c, arg, &error)) {
      ++called;
    } else {
      Log::Error("SendMessage " + std::string(operation) + " on " + name_ + ": " + error);
    }
  }
  // Failed calls do not count either, so a lone receiver that rejects the argument produces both
  // error lines.
  if (called == 0) Log::Error("SendMessage " + std::string(operation) + " has no receiver on " + name_);
  return called;
}

GameObject* GameObject::parentObject() const {
  Transform* p = transform_->parent();
  return p ? p->gameObject() : nullptr;
}

std::vector<GameObject*> GameObject::Hierarchy(bool includeInactive) const {
  std::vector<GameObject*> out;
  CollectHierarchy(out, includeInactive);
  return out;
}

void GameObject::CollectHierarchy(std::vector<GameObject*>& out, bool includeInactive) const {
  // Stopping here also leaves out everything below, since children are reached only through this
  // object.
  if (!includeInactive && !activeInHierarchy_) return;
  out.push_back(const_cast<GameObject*>(this));
  for (Transform* child : transform_->children()) child->gameObject()->CollectHierarchy(out, includeInactive);
}

}  // namespace tiptoe
