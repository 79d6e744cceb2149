#include "game/levels/level_references.h"

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace tiptoe {
namespace {

// Writes a component's fields the way a dump would, but with every reference replaced by its
// position in `targets`, so the calls of an event can be traced back to the objects they name.
class TracingContext final : public FieldContext {
 public:
  std::vector<const Object*> targets;

  Json SaveReference(const Object* target, const TypeInfo*) override {
    targets.push_back(target);
    return Json{{kMark, targets.size() - 1}};
  }
  bool LoadReference(const Json&, const TypeInfo*, std::function<void(Object*)>) override { return false; }
  std::shared_ptr<Object> LoadAsset(std::string_view, const Json&) override { return nullptr; }
  Json SaveAsset(const std::shared_ptr<Object>&) override { return nullptr; }
  void Fail(std::string) override {}

  const Object* Traced(const Json& value) const {
    if (!value.is_object() || !value.contains(kMark) || !value[kMark].is_number_unsigned()) return nullptr;
    size_t i = value[kMark].get<size_t>();
    return i < targets.size() ? targets[i] : nullptr;
  }

  static constexpr const char* kMark = "\x01traced";
};

bool Answers(const Object& target, const std::string& operation) {
  if (auto* go = dynamic_cast<const GameObject*>(&target)) {
    if (operation == "SetActive") return true;
    for (const auto& c : go->components())
      if (c->Type().FindMethod(operation)) return true;
    return false;
  }
  if (auto* c = dynamic_cast<const Component*>(&target)) return c->Type().FindMethod(operation) != nullptr;
  return true;
}

std::string NameOf(const Object& target) {
  if (auto* c = dynamic_cast<const Component*>(&target)) return c->gameObject()->name();
  return target.name();
}

// An event is written as a list of {"target", "operation"[, "arg"]}; events may sit inside lists
// and records of other field types, so the whole value is searched.
void Search(const Json& value, const TracingContext& ctx, const std::string& field, std::vector<UnansweredCall>& out) {
  if (value.is_array()) {
    for (size_t i = 0; i < value.size(); ++i) {
      const Json& call = value[i];
      if (call.is_object() && call.contains("target") && call.contains("operation") && call["operation"].is_string()) {
        const Object* target = ctx.Traced(call["target"]);
        const std::string op = call["operation"].get<std::string>();
        if (target && !Answers(*target, op)) out.push_back({field, i, op, NameOf(*target)});
      } else {
        Search(call, ctx, field, out);
      }
    }
  } else if (value.is_object()) {
    for (const auto& [key, member] : value.items()) Search(member, ctx, field, out);
  }
}

}  // namespace

std::vector<UnansweredCall> UnansweredEventCalls(const Component& component) {
  std::vector<UnansweredCall> out;
  for (const FieldInfo* field : component.Type().AllFields()) {
    TracingContext ctx;
    Json value = field->save(component, ctx);
    if (ctx.targets.empty()) continue;
    Search(value, ctx, component.Type().name() + "." + field->name, out);
  }
  return out;
}

}  // namespace tiptoe
