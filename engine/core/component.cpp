/*
 * Links a component to its game object and, through it, to the world, which is looked up afresh on
 * each call. Delayed calls, routines and enabled changes are handed to that world; with no object
 * or world, they are silently dropped.
 */
#include "engine/core/component.h"

#include <typeinfo>

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace tiptoe {

const TypeInfo& Component::StaticType() {
  static TypeInfo info("Component", nullptr, nullptr);
  return info;
}

std::unique_ptr<Component> Component::CopyState() const {
  // A derived class that does not override this yields null, not a copy cut down to the base
  // members. Plain new is needed because make_unique cannot reach the protected copy constructor.
  return typeid(*this) == typeid(Component) ? std::unique_ptr<Component>(new Component(*this)) : nullptr;
}

// Overwrites the owner pointer and lifecycle flags too.
void Component::RestoreState(const Component& saved) { *this = saved; }

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }

// Requires an attached object, unlike transform().
const std::string& Component::tag() const { return gameObject_->tag(); }
bool Component::CompareTag(std::string_view tag) const { return gameObject_->CompareTag(tag); }

World* Component::world() const { return gameObject_ ? gameObject_->world() : nullptr; }

void Component::set_enabled(bool enabled) {
  if (enabled_ == enabled) return;
  // Set before notifying, so isActiveAndEnabled() already reflects the change inside the world's
  // handler.
  enabled_ = enabled;
  if (World* w = world()) w->ComponentEnabledChanged(this);
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && !destroyed_ && gameObject_ && gameObject_->activeInHierarchy();
}

void Component::Invoke(std::string_view operation, float delaySeconds) {
  if (World* w = world()) w->ScheduleInvoke(this, operation, delaySeconds, 0.0f, false);
}

void Component::InvokeRepeating(std::string_view operation, float delaySeconds, float intervalSeconds) {
  // The flag marks repetition because an interval of 0 is valid here too.
  if (World* w = world()) w->ScheduleInvoke(this, operation, delaySeconds, intervalSeconds, true);
}

void Component::CancelInvoke(std::string_view operation) {
  if (World* w = world()) w->CancelInvokes(this, operation, false);
}

void Component::CancelInvoke() {
  if (World* w = world()) w->CancelInvokes(this, {}, true);
}

bool Component::IsInvoking(std::string_view operation) const {
  World* w = world();
  return w && w->HasInvoke(this, operation, false);
}

bool Component::IsInvoking() const {
  World* w = world();
  return w && w->HasInvoke(this, {}, true);
}

void Component::WaitThen(float seconds, std::function<void()> then) {
  if (World* w = world()) w->ScheduleRoutine(this, seconds, std::move(then));
}

void Component::StopAllRoutines() {
  if (World* w = world()) w->CancelRoutines(this);
}

}  // namespace tiptoe
