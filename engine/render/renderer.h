#pragma once
// What every drawn component shares: an enabled flag and its materials. A renderer's shared
// materials are the assets the scene names, shared with every other renderer naming them; material()
// and materials() give this renderer its own copies, made on first access, so that changing them
// leaves the others alone (Unity's sharedMaterial and material).
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/codecs.h"
#include "engine/core/component.h"
#include "engine/render/material.h"

namespace tiptoe {

// A renderer's material slots as scene files write them: one resource path ("Materials/Wall"), or a
// list of them for meshes drawn with several materials.
struct MaterialSlots {
  std::vector<std::shared_ptr<Material>> items;
};

template <>
struct FieldCodec<MaterialSlots> {
  static bool Load(MaterialSlots& out, const Json& v, FieldContext& ctx);
  static Json Save(const MaterialSlots& v, FieldContext& ctx);
};

class Renderer : public Component {
  TIPTOE_COMPONENT(Renderer, Component)
 public:
  // The first shared material, or none.
  std::shared_ptr<Material> sharedMaterial() const;
  void set_sharedMaterial(std::shared_ptr<Material> material);
  const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return materials_.items; }
  void set_sharedMaterials(std::vector<std::shared_ptr<Material>> materials);

  // This renderer's own first material: the shared one is cloned on the first access (a renderer
  // without any material gets a new default one). Later calls give the same copy.
  std::shared_ptr<Material> material();
  void set_material(std::shared_ptr<Material> material);
  // Every material as this renderer's own copy (cloned on first access).
  const std::vector<std::shared_ptr<Material>>& materials();

  // Drawn objects on a disabled renderer or an inactive object are skipped.
  bool isVisible() const { return isActiveAndEnabled(); }

  // A renderer below a screen canvas is drawn by the UI, in window pixels; the UI marks it with the
  // frame it drew it in, and the scene pass of that frame leaves it out (its coordinates are canvas
  // units, not a place in the 3-D world).
  void MarkDrawnByUI(int64_t frame) { uiFrame_ = frame; }
  bool drawnByUI(int64_t frame) const { return uiFrame_ == frame; }

  // Enabled renderers join their world's RegistryOf<Renderer>, the list the renderer draws, so
  // objects that draw nothing cost a frame nothing. Subclasses overriding these call them.
  void OnEnable() override;
  void OnDisable() override;

 private:
  // Scene field "material".
  MaterialSlots materials_;
  // Which slots hold this renderer's own copies.
  std::vector<bool> owned_;
  int64_t uiFrame_ = -1;
};

}  // namespace tiptoe
