/*
 * Small lookups shared by the mechanisms, from a touching collider to its object, its tag and its
 * guard. A null collider gives no body, and so no player.
 */
#include "game/mechanisms/body_tags.h"

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "game/guards/police.h"

namespace tiptoe {

GameObject* BodyOf(const Collider* other) { return other ? other->gameObject() : nullptr; }

bool HasAnyTag(const GameObject& body, std::initializer_list<std::string_view> tags) {
  for (std::string_view tag : tags)
    if (body.CompareTag(tag)) return true;
  return false;
}

bool IsPlayerBody(const Collider* other) {
  const GameObject* body = BodyOf(other);
  return body && body->CompareTag(BodyTag::Player);
}

Police* PoliceOfBody(const GameObject& body) {
  GameObject* parent = body.parentObject();
  return parent ? parent->GetComponent<Police>() : nullptr;
}

bool HasStrikeObject(const GameObject& body) {
  // Looked up on each call; while the name is unregistered, Find gives null and the answer is
  // false.
  const TypeInfo* strike = TypeRegistry::Find("StrikeObject");
  return strike && body.GetComponent(*strike) != nullptr;
}

}  // namespace tiptoe
