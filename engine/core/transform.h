#pragma once
// Position, rotation and scale of a game object relative to its parent, and the hierarchy itself.
// World values are derived from the chain of parents on demand.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace tiptoe {

enum class Space { Self, World };

class Transform : public Component {
  TIPTOE_COMPONENT(Transform, Component)

 public:
  Transform* parent() const { return parent_; }
  // Moves this transform under `parent` (none: the scene root). With `worldPositionStays` the world
  // pose is kept; otherwise the local values are kept.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  const std::vector<Transform*>& children() const { return children_; }
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  Transform* root();
  // A child by name, or a path of child names separated by "/" ("Panel/Button"); inactive ones too.
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform* ancestor) const;

  Vector3 localPosition() const { return localPosition_; }
  void set_localPosition(Vector3 p);
  Quaternion localRotation() const { return localRotation_; }
  void set_localRotation(Quaternion q);
  Vector3 localScale() const { return localScale_; }
  void set_localScale(Vector3 s);
  Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
  void set_localEulerAngles(Vector3 e) { set_localRotation(Quaternion::Euler(e)); }

  Vector3 position() const;
  void set_position(Vector3 p);
  Quaternion rotation() const;
  void set_rotation(Quaternion q);
  Vector3 eulerAngles() const { return rotation().eulerAngles(); }
  void set_eulerAngles(Vector3 e) { set_rotation(Quaternion::Euler(e)); }
  // World scale, ignoring shear.
  Vector3 lossyScale() const;
  void SetPositionAndRotation(Vector3 p, Quaternion q);

  Vector3 forward() const { return rotation() * Vector3::forward(); }
  void set_forward(Vector3 f) { set_rotation(Quaternion::LookRotation(f)); }
  Vector3 right() const { return rotation() * Vector3::right(); }
  Vector3 up() const { return rotation() * Vector3::up(); }

  void Translate(Vector3 delta, Space space = Space::Self);
  void Rotate(Vector3 eulerDegrees, Space space = Space::Self);
  void Rotate(Vector3 axis, float degrees, Space space = Space::Self);
  void RotateAround(Vector3 point, Vector3 axis, float degrees);
  void LookAt(Vector3 worldPoint, Vector3 worldUp = Vector3::up());
  void LookAt(const Transform& target, Vector3 worldUp = Vector3::up()) { LookAt(target.position(), worldUp); }

  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;
  Vector3 TransformDirection(Vector3 local) const { return rotation() * local; }
  Vector3 InverseTransformDirection(Vector3 world) const { return Quaternion::Inverse(rotation()) * world; }
  Vector3 TransformVector(Vector3 local) const;

  // Grows whenever this transform's world pose may have changed (its own values or an ancestor's).
  // Systems that mirror transforms (physics bodies) compare it with the value they last saw.
  uint64_t changeStamp() const { return changeStamp_; }

 private:
  friend class WorldSnapshot;
  friend class GameObject;
  friend class World;
  void MarkChanged();
  void Detach();
  void ApplyRotation(Quaternion q, Space space);

  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vector3 localPosition_;
  Quaternion localRotation_;
  Vector3 localScale_ = Vector3::one();
  uint64_t changeStamp_ = 1;
};

}  // namespace tiptoe
