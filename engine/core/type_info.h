#pragma once
// Per-class type information for components: the class name, its base, how to create one, the
// operations that can be called by name (messages, delayed calls, level-bound events) and the fields
// that scene files, prefab copies and dumps read and write. Each class declares these once:
//
//   class Door : public Component {
//     TIPTOE_COMPONENT(Door, Component)
//    public:
//     void Open();
//     float speed = 1.0f;
//   };
//   // door.cpp
//   TIPTOE_DEFINE_COMPONENT(Door) {
//     t.Field("speed", &Door::speed).Min(0);
//     t.Field("turn", &Door::turn).Range(0, 180);
//     t.Field("key", &Door::key).Required();
//     t.Method("Open", &Door::Open);
//   }
//
// Min, Max and Range bound a numeric field (or each number of a numeric list); Required says that a
// reference field (an object, transform, component or asset) must be set to an existing target.
// Scene files that break them are refused with the field named.
//
// Wiring rules are looser: a scene that breaks them loads and runs, but the level checker reports
// it, because the piece does nothing. NonEmpty says a reference or a list of references must name
// something ("Traps is empty, so the switch opens no trapdoor"); an entry of a reference list that
// names nothing is always reported. On the class, NeedsTrigger says its object must carry a
// trigger collider:
//
//     t.NeedsTrigger("nobody can press it");
//     t.Field("Traps", &DropSwitch::Traps).NonEmpty("the switch opens no trapdoor");
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/object.h"

namespace tiptoe {

using Json = nlohmann::ordered_json;
class Component;
class GameObject;
class TypeInfo;

// One plain value handed to an operation.
using PlainArg = std::variant<std::monostate, bool, int64_t, double, std::string, Object*>;
// The values for an operation of several parameters, in parameter order (in a scene file, a level
// event's "arg" written as a list).
using ArgList = std::vector<PlainArg>;
// The one optional argument of a message or operation call: a plain value, or a list of them for
// an operation that takes more than one.
using Arg = std::variant<std::monostate, bool, int64_t, double, std::string, Object*, ArgList>;

// What field codecs need from whoever reads or writes a file or copies objects.
class FieldContext {
 public:
  virtual ~FieldContext() = default;
  // A reference to an object, a transform or a component, as written to a file or a copy; `wanted`
  // is the component type the field holds (none: any object or component), which a reader looks
  // for on the named object.
  virtual Json SaveReference(const Object* target, const TypeInfo* wanted) = 0;
  // Reads a reference. Resolution waits until every object of the file exists; `assign` is then
  // called with the target, which is of `wanted` type when that is a component type (none: whatever
  // the reference names, a game object or a component).
  // Returns false (after Fail) when `value` is not a reference at all.
  virtual bool LoadReference(const Json& value, const TypeInfo* wanted, std::function<void(Object*)> assign) = 0;
  // Shared assets (materials, textures, clips, prefabs' data assets): files name them by resource
  // path; copies share the same asset. None after Fail when it cannot be had.
  virtual std::shared_ptr<Object> LoadAsset(std::string_view assetType, const Json& value) = 0;
  virtual Json SaveAsset(const std::shared_ptr<Object>& asset) = 0;
  // Records an error about the field being read.
  virtual void Fail(std::string message) = 0;
  // Output that people read and edit (scene files): numbers in their shortest exact form and
  // rotations as Euler angles where those give back the same rotation. Copies keep the raw values.
  virtual bool readable() const { return false; }
};

// How one field type is read and written. Specialisations live beside the types (engine/core/codecs.h
// for the engine's own value types; other modules add theirs).
template <class T, class Enable = void>
struct FieldCodec;

struct FieldInfo {
  std::string name;
  std::function<bool(Object& self, const Json& value, FieldContext& ctx)> load;
  std::function<Json(const Object& self, FieldContext& ctx)> save;
  std::optional<double> min, max;
  // What is wrong with the field's value against min and max, or empty; none without bounds.
  std::function<std::string(const Object& self)> checkRange;
  bool required = false;
  // Whether a reference field points to something; set for reference fields only.
  std::function<bool(const Object& self)> isSet;
  // The field's wiring faults for the level checker, one sentence each naming the field; unset for
  // fields without wiring rules.
  std::function<void(const Object& self, std::vector<std::string>& faults)> checkWiring;
};

// "-3 is below the minimum 0" (prefixed "element 2: " for lists), or empty when in bounds.
// `single` formats the value as a float would print.
std::string OutOfRange(double value, bool single, const std::optional<double>& min, const std::optional<double>& max);

struct MethodInfo {
  std::string name;
  bool takesArg = false;
  // False, with the reason in `error`, when the argument does not fit the parameter.
  std::function<bool(Object& self, const Arg& arg, std::string* error)> call;
};

class TypeInfo {
 public:
  TypeInfo(std::string name, const TypeInfo* base, std::function<std::unique_ptr<Component>()> create)
      : name_(std::move(name)), base_(base), create_(std::move(create)) {}

  const std::string& name() const { return name_; }
  const TypeInfo* base() const { return base_; }
  bool IsA(const TypeInfo& other) const {
    for (const TypeInfo* t = this; t; t = t->base_)
      if (t == &other) return true;
    return false;
  }
  bool CanCreate() const { return static_cast<bool>(create_); }
  std::unique_ptr<Component> Create() const { return create_ ? create_() : nullptr; }

  // Fields of this class and its bases, bases first.
  std::vector<const FieldInfo*> AllFields() const;
  const FieldInfo* FindField(std::string_view name) const;
  // The most derived declaration of an operation.
  const MethodInfo* FindMethod(std::string_view name) const;

  std::vector<FieldInfo>& fields() { return fields_; }
  std::vector<MethodInfo>& methods() { return methods_; }

  // What goes wrong when the object holds no trigger collider ("nobody can press it"), from this
  // class or the nearest base that says; empty when the class needs none.
  const std::string& TriggerNeed() const;
  void SetTriggerNeed(std::string consequence) { triggerNeed_ = std::move(consequence); }

 private:
  std::string name_;
  const TypeInfo* base_;
  std::function<std::unique_ptr<Component>()> create_;
  std::vector<FieldInfo> fields_;
  std::vector<MethodInfo> methods_;
  std::string triggerNeed_;
};

namespace detail {
// Converts a message argument (an Arg, or one value of an ArgList) to a parameter type.
template <class V, class P>
bool ArgTo(const V& arg, P& out) {
  using D = std::decay_t<P>;
  if constexpr (std::is_same_v<D, bool>) {
    if (auto* b = std::get_if<bool>(&arg)) return out = *b, true;
    if (auto* i = std::get_if<int64_t>(&arg)) return out = *i != 0, true;
  } else if constexpr (std::is_enum_v<D> || std::is_integral_v<D>) {
    if (auto* i = std::get_if<int64_t>(&arg)) return out = static_cast<D>(*i), true;
    if (auto* b = std::get_if<bool>(&arg)) return out = static_cast<D>(*b ? 1 : 0), true;
  } else if constexpr (std::is_floating_point_v<D>) {
    if (auto* d = std::get_if<double>(&arg)) return out = static_cast<D>(*d), true;
    if (auto* i = std::get_if<int64_t>(&arg)) return out = static_cast<D>(*i), true;
  } else if constexpr (std::is_same_v<D, std::string>) {
    if (auto* s = std::get_if<std::string>(&arg)) return out = *s, true;
  } else if constexpr (std::is_pointer_v<D>) {
    if (auto* o = std::get_if<Object*>(&arg)) {
      out = dynamic_cast<D>(*o);
      return out != nullptr || *o == nullptr;
    }
    if (std::holds_alternative<std::monostate>(arg)) return out = nullptr, true;
  }
  return false;
}

template <class T>
struct IsNumericField : std::bool_constant<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>> {};
template <class T>
struct IsNumericField<std::vector<T>> : IsNumericField<T> {};

template <class T>
struct IsReferenceField : std::is_pointer<T> {};
template <class T>
struct IsReferenceField<Ref<T>> : std::true_type {};
template <class T>
struct IsReferenceField<std::shared_ptr<T>> : std::true_type {};

template <class T>
struct IsReferenceList : std::false_type {};
template <class T>
struct IsReferenceList<std::vector<T>> : IsReferenceField<T> {};

// "Traps[2] is not set, so that entry does nothing" for each entry of a reference list that names
// nothing; the game skips such entries silently.
template <class T>
void ReportUnsetEntries(const std::string& field, const std::vector<T>& list, std::vector<std::string>& faults) {
  for (size_t i = 0; i < list.size(); ++i)
    if (!list[i]) faults.push_back(field + "[" + std::to_string(i) + "] is not set, so that entry does nothing");
}

template <class T>
std::string RangeProblem(const T& value, const std::optional<double>& min, const std::optional<double>& max) {
  if constexpr (std::is_arithmetic_v<T>) {
    return OutOfRange(static_cast<double>(value), std::is_same_v<T, float>, min, max);
  } else {
    for (size_t i = 0; i < value.size(); ++i)
      if (std::string why = RangeProblem(value[i], min, max); !why.empty())
        return "element " + std::to_string(i) + ": " + why;
    return {};
  }
}
}  // namespace detail

// One declared field, for chaining its bounds and whether it is required onto the declaration.
template <class C, class T>
class FieldDeclaration {
 public:
  FieldDeclaration(TypeInfo& info, size_t index, T C::*member) : info_(info), index_(index), member_(member) {}

  FieldDeclaration& Min(double bound) {
    static_assert(detail::IsNumericField<T>::value, "Min applies to numeric fields and lists of numbers");
    field().min = bound;
    UpdateRangeCheck();
    return *this;
  }
  FieldDeclaration& Max(double bound) {
    static_assert(detail::IsNumericField<T>::value, "Max applies to numeric fields and lists of numbers");
    field().max = bound;
    UpdateRangeCheck();
    return *this;
  }
  FieldDeclaration& Range(double min, double max) { return Min(min).Max(max); }
  FieldDeclaration& Required() {
    static_assert(detail::IsReferenceField<T>::value, "Required applies to references and assets");
    field().required = true;
    field().isSet = [member = member_](const Object& self) {
      return static_cast<bool>(static_cast<const C&>(self).*member);
    };
    return *this;
  }
  // Reported by the level checker when the reference, or every entry of the list, names nothing:
  // "<field> is empty, so <consequence>".
  FieldDeclaration& NonEmpty(std::string consequence) {
    static_assert(detail::IsReferenceField<T>::value || detail::IsReferenceList<T>::value,
                  "NonEmpty applies to references and lists of references");
    field().checkWiring = [member = member_, name = field().name, so = std::move(consequence)](
                              const Object& self, std::vector<std::string>& faults) {
      const T& value = static_cast<const C&>(self).*member;
      if constexpr (detail::IsReferenceField<T>::value) {
        if (!value) faults.push_back(name + " is not set, so " + so);
      } else {
        bool any = false;
        for (const auto& entry : value) any = any || static_cast<bool>(entry);
        if (!any)
          faults.push_back(name + " is empty, so " + so);
        else
          detail::ReportUnsetEntries(name, value, faults);
      }
    };
    return *this;
  }

 private:
  // The field lives in a list that later declarations grow, so it is looked up by position.
  FieldInfo& field() { return info_.fields()[index_]; }
  void UpdateRangeCheck() {
    field().checkRange = [member = member_, min = field().min, max = field().max](const Object& self) {
      return detail::RangeProblem(static_cast<const C&>(self).*member, min, max);
    };
  }

  TypeInfo& info_;
  size_t index_;
  T C::*member_;
};

template <class C>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  template <class T>
  FieldDeclaration<C, T> Field(std::string name, T C::*member) {
    FieldInfo field;
    field.name = std::move(name);
    field.load = [member](Object& self, const Json& value, FieldContext& ctx) {
      return FieldCodec<T>::Load(static_cast<C&>(self).*member, value, ctx);
    };
    field.save = [member](const Object& self, FieldContext& ctx) {
      return FieldCodec<T>::Save(static_cast<const C&>(self).*member, ctx);
    };
    if constexpr (detail::IsReferenceList<T>::value)
      field.checkWiring = [member, name = field.name](const Object& self, std::vector<std::string>& faults) {
        detail::ReportUnsetEntries(name, static_cast<const C&>(self).*member, faults);
      };
    info_.fields().push_back(std::move(field));
    return FieldDeclaration<C, T>(info_, info_.fields().size() - 1, member);
  }

  // Reported by the level checker when the object carries no trigger collider: "no trigger collider
  // on its object, so <consequence>".
  void NeedsTrigger(std::string consequence) { info_.SetTriggerNeed(std::move(consequence)); }

  void Method(std::string name, void (C::*method)()) {
    info_.methods().push_back(MethodInfo{std::move(name), false, [method](Object& self, const Arg&, std::string*) {
                                           (static_cast<C&>(self).*method)();
                                           return true;
                                         }});
  }

  template <class P>
  void Method(std::string name, void (C::*method)(P)) {
    std::string label = name;
    info_.methods().push_back(
        MethodInfo{std::move(name), true, [method, label](Object& self, const Arg& arg, std::string* error) {
                     std::decay_t<P> value{};
                     if (!detail::ArgTo(arg, value)) {
                       if (error) *error = "argument of " + label + " has the wrong type";
                       return false;
                     }
                     (static_cast<C&>(self).*method)(value);
                     return true;
                   }});
  }

  // An operation of several parameters takes its arguments as one ArgList, in parameter order.
  template <class P1, class P2, class... Ps>
  void Method(std::string name, void (C::*method)(P1, P2, Ps...)) {
    std::string label = name;
    info_.methods().push_back(
        MethodInfo{std::move(name), true, [method, label](Object& self, const Arg& arg, std::string* error) {
                     return CallWithList<P1, P2, Ps...>(static_cast<C&>(self), method, arg, label, error,
                                                        std::index_sequence_for<P1, P2, Ps...>{});
                   }});
  }

 private:
  template <class... Ps, size_t... I>
  static bool CallWithList(C& self, void (C::*method)(Ps...), const Arg& arg, const std::string& label,
                           std::string* error, std::index_sequence<I...>) {
    const auto* list = std::get_if<ArgList>(&arg);
    if (!list || list->size() != sizeof...(Ps)) {
      if (error) *error = label + " takes a list of " + std::to_string(sizeof...(Ps)) + " arguments";
      return false;
    }
    std::tuple<std::decay_t<Ps>...> values;
    size_t wrong = 0;
    // Left to right, so the first argument that does not fit is the one named.
    const bool fits = ((detail::ArgTo((*list)[I], std::get<I>(values)) || (wrong = I + 1, false)) && ...);
    if (!fits) {
      if (error) *error = "argument " + std::to_string(wrong) + " of " + label + " has the wrong type";
      return false;
    }
    (self.*method)(std::get<I>(values)...);
    return true;
  }

 public:
 private:
  TypeInfo& info_;
};

// Component classes known by name, for scene files. Modules add theirs at start-up
// (RegisterCoreTypes(), RegisterPhysicsTypes(), ...); adding twice is harmless.
class TypeRegistry {
 public:
  static void Add(const TypeInfo& type);
  template <class T>
  static void Add() {
    Add(T::StaticType());
  }
  static const TypeInfo* Find(std::string_view name);
};

}  // namespace tiptoe

namespace tiptoe::detail {
// A component's whole state, every member, as the compiler copies it: what world snapshots keep.
// Abstract classes have no state of their own to keep apart from their concrete class's.
// None for an object of a class below C that does not declare itself: a copy as a C would lose
// that class's members, so the snapshot reports the class instead.
template <class C>
std::unique_ptr<Component> CopyComponent(const C& self) {
  if constexpr (std::is_abstract_v<C>)
    return nullptr;
  else
    return typeid(self) == typeid(C) ? std::unique_ptr<Component>(new C(self)) : nullptr;
}
// Which of the per-frame hooks (Component::kUpdateHook ...) class C or a base between it and
// Component overrides: the hook's member pointer then names that class, not Component. An object
// of an undeclared class below C (`dynamic`, its own type, is not C) may override any of them.
template <class C>
unsigned FrameHooksOf(const std::type_info& dynamic) {
  constexpr unsigned all = C::kUpdateHook | C::kLateUpdateHook | C::kFixedUpdateHook;
  if (dynamic != typeid(C)) return all;
  using Hook = void (Component::*)();
  return (std::is_same_v<decltype(&C::Update), Hook> ? 0u : C::kUpdateHook) |
         (std::is_same_v<decltype(&C::LateUpdate), Hook> ? 0u : C::kLateUpdateHook) |
         (std::is_same_v<decltype(&C::FixedUpdate), Hook> ? 0u : C::kFixedUpdateHook);
}
template <class C>
void AssignComponent(C& self, const Component& saved) {
  if constexpr (!std::is_abstract_v<C>) self = static_cast<const C&>(saved);
}
}  // namespace tiptoe::detail

// Inside a component class body: declares the type accessors and the snapshot copies (every
// member, through the class's own copy operations; a member that cannot be copied is a compile
// error here, which is the point: no state escapes a snapshot unnoticed).
#define TIPTOE_COMPONENT(Class, Base)                                                                   \
 public:                                                                                                \
  using BaseClass = Base;                                                                               \
  using DeclaredClass = Class;                                                                          \
  static const ::tiptoe::TypeInfo& StaticType();                                                        \
  const ::tiptoe::TypeInfo& Type() const override { return StaticType(); }                              \
  unsigned FrameHooks() const override { return ::tiptoe::detail::FrameHooksOf<Class>(typeid(*this)); } \
  std::unique_ptr<::tiptoe::Component> CopyState() const override {                                     \
    return ::tiptoe::detail::CopyComponent<Class>(*this);                                               \
  }                                                                                                     \
  void RestoreState(const ::tiptoe::Component& saved) override {                                        \
    ::tiptoe::detail::AssignComponent<Class>(*this, saved);                                             \
  }                                                                                                     \
                                                                                                        \
 private:                                                                                               \
  /* A member, so that the declaration block reaches private fields. */                                 \
  static void DeclareType(::tiptoe::TypeBuilder<Class>& t);                                             \
                                                                                                        \
 private:

// In the class's .cpp, followed by a block that declares fields and methods through `t`.
#define TIPTOE_DEFINE_TYPE_IMPL(Class, Factory)                                                   \
  static_assert(std::is_base_of_v<Class::BaseClass, Class>, #Class " must derive from its base"); \
  const ::tiptoe::TypeInfo& Class::StaticType() {                                                 \
    static ::tiptoe::TypeInfo info = [] {                                                         \
      ::tiptoe::TypeInfo created(#Class, &Class::BaseClass::StaticType(), Factory);               \
      ::tiptoe::TypeBuilder<Class> builder(created);                                              \
      Class::DeclareType(builder);                                                                \
      return created;                                                                             \
    }();                                                                                          \
    return info;                                                                                  \
  }                                                                                               \
  void Class::DeclareType([[maybe_unused]] ::tiptoe::TypeBuilder<Class>& t)

#define TIPTOE_DEFINE_COMPONENT(Class) \
  TIPTOE_DEFINE_TYPE_IMPL(Class, []() -> std::unique_ptr<::tiptoe::Component> { return std::make_unique<Class>(); })

// For abstract classes, which scene files cannot create.
#define TIPTOE_DEFINE_ABSTRACT_COMPONENT(Class) TIPTOE_DEFINE_TYPE_IMPL(Class, nullptr)
