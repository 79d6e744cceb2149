#pragma once
// A mesh on a game object (MeshFilter) and its drawing with materials (MeshRenderer). Scene files
// name built-in meshes: "MeshFilter": {"mesh": "Cube"}.
#include <memory>

#include "engine/core/component.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"

namespace tiptoe {

class MeshFilter : public Component {
  TIPTOE_COMPONENT(MeshFilter, Component)
 public:
  const std::shared_ptr<Mesh>& sharedMesh() const { return mesh_; }
  void set_sharedMesh(std::shared_ptr<Mesh> mesh);
  // This filter's own mesh: a shared mesh is copied on first access, so that editing it leaves the
  // other users alone. A mesh assigned through set_mesh is used as given.
  std::shared_ptr<Mesh> mesh();
  void set_mesh(std::shared_ptr<Mesh> mesh);

 private:
  // Scene field "mesh".
  std::shared_ptr<Mesh> mesh_;
  bool owned_ = false;
};

class MeshRenderer : public Renderer {
  TIPTOE_COMPONENT(MeshRenderer, Renderer)
};

}  // namespace tiptoe
