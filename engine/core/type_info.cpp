/*
 * Looks up fields, methods and trigger needs along a chain of types linked by base_, and keeps the
 * list of registered types. The lookups walk from the derived class to the root, so a derived
 * declaration hides a base one of the same name. Range messages are worded here as well.
 */
#include "engine/core/type_info.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "engine/core/component.h"

namespace tiptoe {

std::vector<const FieldInfo*> TypeInfo::AllFields() const {
  std::vector<const TypeInfo*> chain;
  for (const TypeInfo* t = this; t; t = t->base_) chain.push_back(t);
  std::vector<const FieldInfo*> out;
  // The chain was collected derived first, so walking it backwards puts base fields first.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it)
    for (const FieldInfo& f : (*it)->fields_) out.push_back(&f);
  return out;
}

const std::string& TypeInfo::TriggerNeed() const {
  for (const TypeInfo* t = this; t; t = t->base_)
    if (!t->triggerNeed_.empty()) return t->triggerNeed_;
  // A reference must be returned, so a chain that declares no need hands out this object's own
  // empty string.
  return triggerNeed_;
}

const FieldInfo* TypeInfo::FindField(std::string_view name) const {
  for (const TypeInfo* t = this; t; t = t->base_)
    for (const FieldInfo& f : t->fields_)
      if (f.name == name) return &f;
  return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view name) const {
  for (const TypeInfo* t = this; t; t = t->base_)
    for (const MethodInfo& m : t->methods_)
      if (m.name == name) return &m;
  return nullptr;
}

namespace {
// The shortest text that reads back as the same value, so that 0.1 prints as "0.1".
std::string ShortNumber(double value, bool single) {
  char text[40];
  // 17 significant digits identify any finite double, so the loop needs no more. A float 0.1
  // widens to about 0.100000001, yet "0.1" already matches once both sides are cast to float.
  for (int digits = 1; digits <= 17; ++digits) {
    std::snprintf(text, sizeof text, "%.*g", digits, value);
    const double back = std::strtod(text, nullptr);
    if (single ? static_cast<float>(back) == static_cast<float>(value) : back == value) break;
  }
  return text;
}

std::vector<const TypeInfo*>& Registered() {
  static std::vector<const TypeInfo*> types;
  return types;
}
}  // namespace

std::string OutOfRange(double value, bool single, const std::optional<double>& min, const std::optional<double>& max) {
  if (min && value < *min) return ShortNumber(value, single) + " is below the minimum " + ShortNumber(*min, false);
  if (max && value > *max) return ShortNumber(value, single) + " is above the maximum " + ShortNumber(*max, false);
  return {};
}

void TypeRegistry::Add(const TypeInfo& type) {
  auto& types = Registered();
  // Types are told apart by address, and the pointer is kept, so a type must outlive the registry.
  if (std::find(types.begin(), types.end(), &type) == types.end()) types.push_back(&type);
}

const TypeInfo* TypeRegistry::Find(std::string_view name) {
  for (const TypeInfo* t : Registered())
    if (t->name() == name) return t;
  return nullptr;
}

}  // namespace tiptoe
