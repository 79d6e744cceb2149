/*
 * Lets a mesh filter share a mesh until mesh() is called, which swaps in a private copy.
 */
#include "engine/render/mesh_renderer.h"

#include "engine/core/codecs.h"

namespace tiptoe {

TIPTOE_DEFINE_COMPONENT(MeshFilter) { t.Field("mesh", &MeshFilter::mesh_); }
TIPTOE_DEFINE_COMPONENT(MeshRenderer) {}

void MeshFilter::set_sharedMesh(std::shared_ptr<Mesh> mesh) {
  mesh_ = std::move(mesh);
  owned_ = false;
}

std::shared_ptr<Mesh> MeshFilter::mesh() {
  if (!mesh_) {
    mesh_ = std::make_shared<Mesh>();
  } else if (!owned_) {
    mesh_ = mesh_->Clone();
  }
  // Later calls then return this mesh without cloning again.
  owned_ = true;
  return mesh_;
}

void MeshFilter::set_mesh(std::shared_ptr<Mesh> mesh) {
  mesh_ = std::move(mesh);
  owned_ = true;
}

}  // namespace tiptoe
