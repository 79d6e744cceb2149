// World::Instantiate: a deep copy made by writing every field of the original through its codec
// and reading it back into fresh objects, so that a copy is exactly what a file round trip gives.
#include <unordered_map>

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace tiptoe {
namespace {

// Stands in for the file while fields go through their codecs. Saving turns a pointer into a small
// record, either a place inside the copied hierarchy or an index into externals_, and an asset
// into an index into assets_. One instance must serve both passes, because those indices mean
// nothing outside its own vectors.
class CopyContext final : public FieldContext {
 public:
  explicit CopyContext(const std::vector<GameObject*>& originals) {
    for (size_t i = 0; i < originals.size(); ++i) {
      // A component of -1 marks the GameObject itself, and real components count from 0. The
      // Transform of the second object is therefore {1, 0}, and that object is {1, -1}.
      index_[originals[i]] = Local{i, -1};
      const auto& cs = originals[i]->components();
      for (size_t k = 0; k < cs.size(); ++k) index_[cs[k].get()] = Local{i, static_cast<int>(k)};
    }
  }

  Json SaveReference(const Object* target, const TypeInfo*) override {
    auto it = index_.find(target);
    if (it != index_.end()) return Json{{"local", it->second.object}, {"component", it->second.component}};
    // Anything outside the hierarchy keeps its identity, so the copy refers to the same object as
    // the original. A target met twice takes two entries, both leading to it.
    externals_.emplace_back(const_cast<Object*>(target));
    return Json{{"external", externals_.size() - 1}};
  }

  bool LoadReference(const Json& value, const TypeInfo*, std::function<void(Object*)> assign) override {
    // Returning true means the request was taken, not that the pointer is set. The assignment runs
    // in Resolve, the first point at which the context is given the new objects.
    pending_.push_back({value, std::move(assign)});
    return true;
  }

  std::shared_ptr<Object> LoadAsset(std::string_view, const Json& value) override {
    size_t i = value.get<size_t>();
    return i < assets_.size() ? assets_[i] : nullptr;
  }

  Json SaveAsset(const std::shared_ptr<Object>& asset) override {
    // Assets are shared: the copy points at the same one.
    assets_.push_back(asset);
    return assets_.size() - 1;
  }

  void Fail(std::string message) override { Log::Error("Instantiate: " + message); }

  // Turns the queued records into pointers. {"local": 1, "component": 2} becomes components()[2]
  // of copies[1], so copies must stand in the same order as the originals given to the
  // constructor.
  void Resolve(const std::vector<GameObject*>& copies) {
    for (auto& p : pending_) {
      Object* target = nullptr;
      if (p.value.contains("local")) {
        size_t i = p.value["local"].get<size_t>();
        int k = p.value["component"].get<int>();
        GameObject* go = copies[i];
        target = k < 0 ? static_cast<Object*>(go) : go->components()[static_cast<size_t>(k)].get();
      } else {
        target = externals_[p.value["external"].get<size_t>()].get();
      }
      p.assign(target);
    }
  }

 private:
  struct Local {
    size_t object;
    int component;
  };
  struct Pending {
    Json value;
    std::function<void(Object*)> assign;
  };
  std::unordered_map<const Object*, Local> index_;
  std::vector<Ref<Object>> externals_;
  std::vector<std::shared_ptr<Object>> assets_;
  std::vector<Pending> pending_;
};

}  // namespace

// Works in passes: save all fields, create the objects and components, load the fields, resolve
// references, attach the root, and only then wake the result.
GameObject* World::Instantiate(const GameObject& original, Transform* parent) {
  std::vector<GameObject*> originals = original.Hierarchy(true);
  CopyContext ctx(originals);

  // Write everything first: the original must not see half a copy.
  std::vector<std::vector<std::vector<Json>>> values(originals.size());
  for (size_t i = 0; i < originals.size(); ++i) {
    for (auto& c : originals[i]->components()) {
      std::vector<Json> fields;
      // Values are stored by position, without field names. The load pass walks AllFields() in the
      // same order to match them up.
      for (const FieldInfo* f : c->Type().AllFields()) fields.push_back(f->save(*c, ctx));
      values[i].push_back(std::move(fields));
    }
  }

  std::vector<GameObject*> copies;
  for (size_t i = 0; i < originals.size(); ++i) {
    const GameObject* from = originals[i];
    GameObject* go = CreateLoading(from->name());
    go->tag_ = from->tag_;
    go->layer_ = from->layer_;
    go->activeSelf_ = from->activeSelf_;
    Transform* t = go->transform_;
    t->localPosition_ = from->transform_->localPosition_;
    t->localRotation_ = from->transform_->localRotation_;
    t->localScale_ = from->transform_->localScale_;
    // The first object is the root of the copy. It is not given the original's parent and is
    // attached only to the `parent` argument further down.
    if (i > 0) {
      // Parents come before their children in depth-first order.
      Transform* fromParent = from->transform_->parent_;
      for (size_t p = 0; p < i; ++p)
        if (originals[p]->transform_ == fromParent) {
          t->parent_ = copies[p]->transform_;
          copies[p]->transform_->children_.push_back(t);
          break;
        }
    }
    copies.push_back(go);
    const auto& cs = from->components();
    for (size_t k = 1; k < cs.size(); ++k) {  // 0 is the Transform, which every object has
      auto c = cs[k]->Type().Create();
      if (!c) {
        Log::Error("Instantiate: cannot create a " + cs[k]->Type().name());
        continue;
      }
      c->enabled_ = cs[k]->enabled_;
      go->AddComponent(std::move(c));
    }
  }
  for (size_t i = 0; i < originals.size(); ++i) {
    const auto& cs = copies[i]->components();
    for (size_t k = 0; k < cs.size() && k < values[i].size(); ++k) {
      auto fields = cs[k]->Type().AllFields();
      for (size_t f = 0; f < fields.size(); ++f) fields[f]->load(*cs[k], values[i][k][f], ctx);
    }
  }
  // Has to follow the whole load pass, since loading is what fills the queue.
  ctx.Resolve(copies);

  GameObject* root = copies.front();
  // A copy starts out non-persistent even when the original is persistent.
  root->persistent_ = false;
  if (parent) {
    // The local values stay as copied, so the place in the world depends on the new parent: local
    // (1, 0, 0) under an unrotated, unscaled parent at (5, 0, 0) ends up at (6, 0, 0).
    root->transform_->parent_ = parent;
    parent->children_.push_back(root->transform_);
  }
  // Active flags below the root follow their parents.
  root->UpdateActiveInHierarchy(parent ? parent->gameObject()->activeInHierarchy() : true);
  // The local values and parent links were written straight into the fields, so the change is
  // announced here for each transform.
  for (GameObject* go : copies) go->transform_->MarkChanged();
  AwakeLoaded({root});
  return root;
}

GameObject* World::Instantiate(const GameObject& original, Vector3 position, Quaternion rotation, Transform* parent) {
  GameObject* root = Instantiate(original, parent);
  // AwakeLoaded has already run by now, so code run from it sees the placement copied from the
  // original, not this one.
  root->transform()->SetPositionAndRotation(position, rotation);
  return root;
}

}  // namespace tiptoe
