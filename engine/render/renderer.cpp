/*
 * Holds a renderer's material slots and decides when a shared material gives way to a private
 * clone. The slots and owned_ run in parallel: materials() clones a slot whose flag is false and
 * leaves one whose flag is true. Loading a scene fills only the slots, so owned_ is brought to
 * their size before its flags are used. Enabling and disabling add the renderer to its world's
 * registry and remove it.
 */
#include "engine/render/renderer.h"

#include "engine/core/codecs.h"
#include "engine/core/component_registry.h"

namespace tiptoe {

TIPTOE_DEFINE_ABSTRACT_COMPONENT(Renderer) { t.Field("material", &Renderer::materials_); }

void Renderer::OnEnable() { RegistryOf<Renderer>(*world()).Add(this); }
void Renderer::OnDisable() { RegistryOf<Renderer>(*world()).Remove(this); }

bool FieldCodec<MaterialSlots>::Load(MaterialSlots& out, const Json& v, FieldContext& ctx) {
  out.items.clear();
  if (v.is_null()) return true;
  // Anything that is neither null nor a list is read as a single material in one slot.
  if (!v.is_array()) {
    out.items.resize(1);
    return FieldCodec<std::shared_ptr<Material>>::Load(out.items.front(), v, ctx);
  }
  return FieldCodec<std::vector<std::shared_ptr<Material>>>::Load(out.items, v, ctx);
}

Json FieldCodec<MaterialSlots>::Save(const MaterialSlots& v, FieldContext& ctx) {
  if (v.items.empty()) return nullptr;
  // One slot is written as a bare value, so a list of one is saved in the short form.
  if (v.items.size() == 1) return FieldCodec<std::shared_ptr<Material>>::Save(v.items.front(), ctx);
  return FieldCodec<std::vector<std::shared_ptr<Material>>>::Save(v.items, ctx);
}

std::shared_ptr<Material> Renderer::sharedMaterial() const {
  return materials_.items.empty() ? nullptr : materials_.items.front();
}

void Renderer::set_sharedMaterial(std::shared_ptr<Material> material) {
  if (materials_.items.empty()) materials_.items.resize(1);
  materials_.items.front() = std::move(material);
  owned_.resize(materials_.items.size());
  // The cleared flag makes the next material() call clone this new material.
  owned_.front() = false;
}

void Renderer::set_sharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
  materials_.items = std::move(materials);
  owned_.assign(materials_.items.size(), false);
}

std::shared_ptr<Material> Renderer::material() {
  if (materials_.items.empty()) {
    materials_.items.push_back(std::make_shared<Material>());
    owned_.assign(1, true);
    return materials_.items.front();
  }
  // This clones each slot not yet owned, not just the first.
  return materials().front();
}

void Renderer::set_material(std::shared_ptr<Material> material) {
  if (materials_.items.empty()) materials_.items.resize(1);
  materials_.items.front() = std::move(material);
  owned_.resize(materials_.items.size());
  // A material given through set_material is used as given, not copied again later.
  owned_.front() = true;
}

const std::vector<std::shared_ptr<Material>>& Renderer::materials() {
  owned_.resize(materials_.items.size(), false);
  for (size_t i = 0; i < materials_.items.size(); ++i) {
    if (owned_[i]) continue;
    // An unowned empty slot gets a new default material instead of a clone.
    materials_.items[i] = materials_.items[i] ? materials_.items[i]->Clone() : std::make_shared<Material>();
    owned_[i] = true;
  }
  return materials_.items;
}

}  // namespace tiptoe
