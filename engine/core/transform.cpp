/*
 * Implements the transform tree: local values are stored, and world values are computed by walking
 * up the parents on each call, with no cache to refresh. World setters convert their argument into
 * the parent's space and store it as local values. Changes to the pose or parent end in
 * MarkChanged, which stamps the whole subtree from one shared counter. Parent and child links are
 * raw pointers kept in step by SetParent and Detach.
 */
#include "engine/core/transform.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace tiptoe {
namespace {
uint64_t& ChangeCounter() {
  static uint64_t counter = 1;
  return counter;
}
// Treats a scale of nearly zero as having inverse 0 instead of dividing by it, so a flattened axis
// maps back to 0 rather than to infinity.
Vector3 SafeInverse(Vector3 s) {
  auto inv = [](float v) { return std::fabs(v) < 1e-12f ? 0.0f : 1.0f / v; };
  return {inv(s.x), inv(s.y), inv(s.z)};
}
}  // namespace

TIPTOE_DEFINE_COMPONENT(Transform) {}

void Transform::MarkChanged() {
  // Descendants are stamped too, since their world pose depends on this one. The cost therefore
  // grows with the size of the subtree.
  changeStamp_ = ++ChangeCounter();
  for (Transform* child : children_) child->MarkChanged();
}

void Transform::Detach() {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  parent_ = nullptr;
}

// Counts a transform as its own child, which lets SetParent refuse both itself and its descendants
// as the new parent. A null ancestor gives false.
bool Transform::IsChildOf(const Transform* ancestor) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == ancestor) return true;
  return false;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  if (parent && parent->IsChildOf(this)) {
    Log::Error("cannot make " + gameObject()->name() + " a child of its own descendant " +
               parent->gameObject()->name());
    return;
  }
  // World values are read before the links change, because they are derived from the old parent
  // chain.
  Vector3 worldPos = position();
  Quaternion worldRot = rotation();
  Vector3 worldScale = lossyScale();
  Detach();
  parent_ = parent;
  if (parent) parent->children_.push_back(this);
  if (worldPositionStays) {
    localPosition_ = parent ? parent->InverseTransformPoint(worldPos) : worldPos;
    localRotation_ = parent ? Quaternion::Inverse(parent->rotation()) * worldRot : worldRot;
    localScale_ = parent ? Vector3::Scale(worldScale, SafeInverse(parent->lossyScale())) : worldScale;
  }
  MarkChanged();
  GameObject* go = gameObject();
  bool before = go->activeInHierarchy();
  go->UpdateActiveInHierarchy(parent ? parent->gameObject()->activeInHierarchy() : true);
  // The World is told only when the move flips the object's active state, for instance from an
  // active parent to an inactive one.
  if (before != go->activeInHierarchy() && go->world()) go->world()->ObjectActivationChanged(go);
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[static_cast<size_t>(index)];
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  auto& s = parent_->children_;
  return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& s = parent_->children_;
  s.erase(std::remove(s.begin(), s.end(), this), s.end());
  // Clamped after this transform has been taken out, so among three children the valid range is 0
  // to 2 and an index of 5 puts it last.
  index = std::clamp(index, 0, static_cast<int>(s.size()));
  s.insert(s.begin() + index, this);
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

// Walks down one name at a time, taking the first child that matches and never going back to a
// later sibling of the same name. An empty path gives null, and a trailing slash is ignored:
// "Panel/" finds Panel.
Transform* Transform::Find(std::string_view path) const {
  const Transform* current = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* child : current->children_)
      if (child->gameObject()->name() == part) {
        next = child;
        break;
      }
    if (!next) return nullptr;
    current = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return current == this ? nullptr : const_cast<Transform*>(current);
}

void Transform::set_localPosition(Vector3 p) {
  localPosition_ = p;
  MarkChanged();
}
void Transform::set_localRotation(Quaternion q) {
  localRotation_ = q.normalized();
  MarkChanged();
}
void Transform::set_localScale(Vector3 s) {
  localScale_ = s;
  MarkChanged();
}

// Applies scale, then rotation, then offset, and repeats this in each parent. With position
// (1,0,0), scale 2 and no rotation or parent, (3,0,0) becomes (7,0,0).
Vector3 Transform::TransformPoint(Vector3 local) const {
  Vector3 inParent = localPosition_ + localRotation_ * Vector3::Scale(localScale_, local);
  return parent_ ? parent_->TransformPoint(inParent) : inParent;
}

// Undoes TransformPoint in reverse order, outermost parent first: in the same example (7,0,0)
// loses the offset to give 6, then halves to 3.
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  Vector3 inParent = parent_ ? parent_->InverseTransformPoint(world) : world;
  return Vector3::Scale(SafeInverse(localScale_), Quaternion::Inverse(localRotation_) * (inParent - localPosition_));
}

// Like TransformPoint without the offsets, so a vector is scaled and rotated but does not depend
// on position.
Vector3 Transform::TransformVector(Vector3 local) const {
  Vector3 inParent = localRotation_ * Vector3::Scale(localScale_, local);
  return parent_ ? parent_->TransformVector(inParent) : inParent;
}

Vector3 Transform::position() const { return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_; }

void Transform::set_position(Vector3 p) {
  localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
  MarkChanged();
}

Quaternion Transform::rotation() const { return parent_ ? parent_->rotation() * localRotation_ : localRotation_; }

void Transform::set_rotation(Quaternion q) {
  localRotation_ = (parent_ ? Quaternion::Inverse(parent_->rotation()) * q : q).normalized();
  MarkChanged();
}

void Transform::SetPositionAndRotation(Vector3 p, Quaternion q) {
  localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
  localRotation_ = (parent_ ? Quaternion::Inverse(parent_->rotation()) * q : q).normalized();
  MarkChanged();
}

Vector3 Transform::lossyScale() const {
  return parent_ ? Vector3::Scale(parent_->lossyScale(), localScale_) : localScale_;
}

void Transform::Translate(Vector3 delta, Space space) {
  set_position(position() + (space == Space::Self ? rotation() * delta : delta));
}

void Transform::Rotate(Vector3 eulerDegrees, Space space) { ApplyRotation(Quaternion::Euler(eulerDegrees), space); }

void Transform::Rotate(Vector3 axis, float degrees, Space space) {
  ApplyRotation(Quaternion::AngleAxis(degrees, axis), space);
}

void Transform::ApplyRotation(Quaternion q, Space space) {
  // About the object's own axes the turn comes after its rotation; about the world's, before.
  if (space == Space::Self)
    set_localRotation(localRotation_ * q);
  else
    set_rotation(q * rotation());
}

void Transform::RotateAround(Vector3 point, Vector3 axis, float degrees) {
  Quaternion q = Quaternion::AngleAxis(degrees, axis);
  // The offset from the pivot is turned and added back: a half turn about z around (1,0,0) takes
  // (2,0,0) to the origin. The object's own rotation turns by the same amount.
  SetPositionAndRotation(point + q * (position() - point), q * rotation());
}

void Transform::LookAt(Vector3 worldPoint, Vector3 worldUp) {
  Vector3 dir = worldPoint - position();
  // A target at practically the same position gives no direction, so the rotation is kept.
  if (dir.sqrMagnitude() < 1e-12f) return;
  set_rotation(Quaternion::LookRotation(dir, worldUp));
}

}  // namespace tiptoe
