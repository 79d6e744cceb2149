#pragma once
// Level geometry that stands still, merged per material into one world-space mesh: a level's
// dozens of walls, floor tiles and props become a handful of draws. Which surfaces stand still is
// read off what is drawn, not declared: a material's opaque surfaces are merged once they showed
// the same meshes at the same places in two frames running, and drawn one by one again in any
// frame in which one of them moved, appeared or went (a pushed crate, a door sliding open), until
// they settle. Merging also bakes a faint ambient occlusion where standing geometry meets the
// ground (the widest static surface): the walls' feet darkened through their vertex colours, and a
// soft dark skirt on the ground around each footprint, drawn blended after the opaque surfaces.
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/render/material.h"
#include "engine/render/matrix4.h"
#include "engine/render/mesh.h"

namespace tiptoe::gl {

// One opaque surface as the batcher sees it.
struct StaticCandidate {
  const Material* material;
  const std::shared_ptr<Mesh>* mesh;
  Matrix4x4 model;
};

class StaticBatches {
 public:
  StaticBatches();

  // Takes this frame's opaque surfaces (in a stable order) and says, per surface, whether a merged
  // mesh draws it (`merged[i]`); `batches` receives the merged meshes with their materials, and
  // the ground skirt (null when nothing stands on the ground).
  void Update(const std::vector<StaticCandidate>& surfaces, std::vector<bool>& merged,
              std::vector<std::pair<const Material*, const Mesh*>>& batches);

  const Mesh* skirt() const { return skirt_->triangles().empty() ? nullptr : skirt_.get(); }
  const Material* skirtMaterial() const { return skirtMaterial_.get(); }

  // How much the feet of walls are darkened, and the skirt's darkness next to them.
  static constexpr float kFootShade = 0.78f, kSkirtAlpha = 0.22f;
  // How far up a wall the darkening reaches, and how far out on the ground the skirt does.
  static constexpr float kFootHeight = 0.9f, kSkirtWidth = 0.4f;
  static constexpr int kSkirtQueue = 2450;

 private:
  struct Member {
    std::shared_ptr<Mesh> mesh;
    uint64_t version;
    Matrix4x4 model;
  };
  struct Group {
    std::vector<Member> seen;  // last frame's surfaces
    bool settled = false;      // `seen` was the same two frames running, and `mesh` holds it
    std::shared_ptr<Mesh> mesh = std::make_shared<Mesh>();
    int64_t lastFrame = 0;
  };

  void Rebuild(Group& group) const;
  void RebuildSkirt();

  std::map<const Material*, Group> groups_;
  std::shared_ptr<Mesh> skirt_ = std::make_shared<Mesh>();
  std::shared_ptr<Material> skirtMaterial_;
  float ground_ = 0;
  Vector3 groundLo_, groundHi_;
  bool hasGround_ = false;
  int64_t frame_ = 0;
};

}  // namespace tiptoe::gl
