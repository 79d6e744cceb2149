#include "app/solver/mechanism_state.h"

#include <climits>
#include <cmath>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/type_info.h"
#include "engine/core/world.h"
#include "engine/physics/rigidbody.h"
#include "game/guards/police.h"
#include "game/player/player.h"

namespace tiptoe {
namespace {

// The fields kept are plain values, whose codecs never ask the context anything.
class PlainValues final : public FieldContext {
 public:
  Json SaveReference(const Object*, const TypeInfo*) override { return nullptr; }
  bool LoadReference(const Json&, const TypeInfo*, std::function<void(Object*)>) override { return false; }
  std::shared_ptr<Object> LoadAsset(std::string_view, const Json&) override { return nullptr; }
  Json SaveAsset(const std::shared_ptr<Object>&) override { return nullptr; }
  void Fail(std::string) override {}
};

// The screens hang under this root; the cards and popups on them are the search's clicks.
constexpr std::string_view kScreensRoot = "UI";

// The objects of the spy, the guards and the screens: everything under their roots.
bool LeftOut(GameObject& object) {
  GameObject* root = object.transform()->root()->gameObject();
  if (root->name() == kScreensRoot) return true;
  return !root->GetComponentsInChildren<Player>(true).empty() || !root->GetComponentsInChildren<Police>(true).empty();
}

std::optional<int64_t> Plain(const Json& value) {
  if (value.is_boolean()) return value.get<bool>() ? 1 : 0;
  if (value.is_number_integer()) return value.get<int64_t>();
  return std::nullopt;
}

constexpr float kMovableSquare = 0.5f;
// What a thing gone reads as: apart from off and on, and from any square a body stands on.
constexpr int64_t kGone = INT64_MIN;

int64_t Presence(const GameObject* object) {
  if (!object) return kGone;
  return object->activeInHierarchy() ? 1 : 0;
}

}  // namespace

void MechanismState::Watch(const World& world) {
  fields_.clear();
  objects_.clear();
  movable_.clear();
  PlainValues context;
  for (const std::unique_ptr<GameObject>& owned : world.objects()) {
    GameObject& object = *owned;
    if (object.isTemplate() || LeftOut(object)) continue;
    bool watched = false;
    for (const std::unique_ptr<Component>& component : object.components()) {
      for (const FieldInfo* field : component->Type().AllFields()) {
        if (!Plain(field->save(*component, context))) continue;
        fields_.push_back(Field{Ref<Component>(component.get()), field});
        watched = true;
      }
      watched = watched || !component->Type().TriggerNeed().empty();
    }
    // Things picked up or switched on and off come and go with their objects.
    if (watched) objects_.emplace_back(&object);
    if (const Rigidbody* body = object.GetComponent<Rigidbody>(); body && !body->isKinematic)
      movable_.emplace_back(&object);
  }
  start_.clear();
  for (size_t i = 0; i < size(); ++i) start_.push_back(Read(i));
  Update();
}

int64_t MechanismState::Read(size_t i) const {
  if (i >= fields_.size() + objects_.size()) {
    const size_t m = i - fields_.size() - objects_.size();
    const GameObject* object = movable_[m / 2].get();
    if (!object) return kGone;
    const Vector3 at = object->transform()->position();
    return static_cast<int64_t>(std::floor((m % 2 == 0 ? at.x : at.z) / kMovableSquare));
  }
  if (i >= fields_.size()) return Presence(objects_[i - fields_.size()].get());
  const Field& f = fields_[i];
  Component* component = f.component.get();
  if (!component) return kGone;
  PlainValues context;
  return Plain(f.info->save(*component, context)).value_or(0);
}

void MechanismState::MovablePositions(std::vector<Vector3>& out) const {
  out.clear();
  for (const Ref<GameObject>& body : movable_)
    if (const GameObject* object = body.get()) out.push_back(object->transform()->position());
}

void MechanismState::Update() {
  // FNV-1a over the values: the same on every machine.
  signature_ = 0xCBF29CE484222325ull;
  changes_ = 0;
  for (size_t i = 0; i < size(); ++i) {
    const int64_t value = Read(i);
    changes_ += value != start_[i] ? 1 : 0;
    uint64_t v = static_cast<uint64_t>(value);
    for (int byte = 0; byte < 8; ++byte, v >>= 8) signature_ = (signature_ ^ (v & 0xFF)) * 0x100000001B3ull;
  }
}

}  // namespace tiptoe
