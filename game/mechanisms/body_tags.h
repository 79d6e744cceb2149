#pragma once
// How level mechanisms recognise the bodies that touch them: by the tag of the touching collider's
// object. A guard's tagged colliders are direct children of the object carrying `Police`, so whoever
// acts on a guard takes the `Police` of the touched object's parent.
#include <initializer_list>
#include <string_view>

namespace tiptoe {

class Collider;
class GameObject;
class Police;

namespace BodyTag {
inline constexpr std::string_view Player = "Player";
inline constexpr std::string_view Police = "Police";
inline constexpr std::string_view NPC = "NPC";
inline constexpr std::string_view ToolMan = "ToolMan";
inline constexpr std::string_view Fragment = "Fragment";
}  // namespace BodyTag

// The object of the touching collider, or none.
GameObject* BodyOf(const Collider* other);
// True when `body` carries one of `tags`.
bool HasAnyTag(const GameObject& body, std::initializer_list<std::string_view> tags);
bool IsPlayerBody(const Collider* other);
// The guard a touched collider object belongs to: the `Police` on its parent, or none.
Police* PoliceOfBody(const GameObject& body);
// A piston's pushing block (`StrikeObject`) is looked up by its registered type name, so this
// starts answering true as soon as that class is registered for scene files.
bool HasStrikeObject(const GameObject& body);

}  // namespace tiptoe
