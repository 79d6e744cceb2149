/*
 * Groups the frame's surfaces by material and compares each group, position by position, with the
 * list remembered from the previous frame. A group that repeats becomes settled and is baked into
 * a world-space mesh; one that differs only has its list replaced. When the settled set changes,
 * Update first picks the ground again, then rebuilds meshes, then the skirt: the last two read the
 * ground fields, so that order matters. A frame in which nothing changed costs the comparison
 * alone.
 */
#include "engine/render/gl/static_batches.h"

#include <algorithm>
#include <cmath>

namespace tiptoe::gl {

namespace {

Vector3 Lower(Vector3 a, Vector3 b) { return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)}; }
Vector3 Upper(Vector3 a, Vector3 b) { return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)}; }

// Exact comparison without tolerance: even a tiny drift counts as movement and keeps the group
// unsettled.
bool SameModel(const Matrix4x4& a, const Matrix4x4& b) { return a.m == b.m; }

// The world-space box of a mesh placed by `model`.
void WorldBox(const Mesh& mesh, const Matrix4x4& model, Vector3& lo, Vector3& hi) {
  const MeshBounds b = mesh.bounds();
  const Vector3 mn = b.min(), mx = b.max();
  for (int i = 0; i < 8; ++i) {
    // The bits of i pick min or max per axis, so i = 5 is (max x, min y, max z). Eight corners are
    // needed because a rotation can make any of them the extreme one.
    const Vector3 corner{i & 1 ? mx.x : mn.x, i & 2 ? mx.y : mn.y, i & 4 ? mx.z : mn.z};
    const Vector3 w = model.MultiplyPoint3x4(corner);
    if (i == 0) lo = hi = w;
    lo = Lower(lo, w);
    hi = Upper(hi, w);
  }
}

// Determinant of the upper-left 3x3 part; it is negative when the placement mirrors, as a scale of
// (-1, 1, 1) gives -1.
float Determinant3(const Matrix4x4& m) {
  return m.at(0, 0) * (m.at(1, 1) * m.at(2, 2) - m.at(1, 2) * m.at(2, 1)) -
         m.at(0, 1) * (m.at(1, 0) * m.at(2, 2) - m.at(1, 2) * m.at(2, 0)) +
         m.at(0, 2) * (m.at(1, 0) * m.at(2, 1) - m.at(1, 1) * m.at(2, 0));
}

}  // namespace

StaticBatches::StaticBatches() : skirtMaterial_(std::make_shared<Material>("Unlit/Transparent")) {
  // Opaque black leaves the darkness to the alpha of the skirt's vertices.
  skirtMaterial_->set_color({0, 0, 0, 1});
  skirtMaterial_->set_renderQueue(kSkirtQueue);
}

void StaticBatches::Update(const std::vector<StaticCandidate>& surfaces, std::vector<bool>& merged,
                           std::vector<std::pair<const Material*, const Mesh*>>& batches) {
  ++frame_;
  merged.assign(surfaces.size(), false);
  batches.clear();
  // This frame's surfaces per material, in their order.
  std::map<const Material*, std::vector<size_t>> byMaterial;
  for (size_t i = 0; i < surfaces.size(); ++i) byMaterial[surfaces[i].material].push_back(i);

  bool changed = false;
  // These pointers stay valid through the erasing below: map nodes do not move, and groups listed
  // here carry this frame's number.
  std::vector<Group*> settledNow;
  for (auto& [material, indices] : byMaterial) {
    Group& g = groups_[material];
    g.lastFrame = frame_;
    // A new group has an empty list while indices holds at least one entry, so a first sighting
    // cannot count as the same.
    bool same = g.seen.size() == indices.size();
    for (size_t k = 0; same && k < indices.size(); ++k) {
      const StaticCandidate& c = surfaces[indices[k]];
      const Member& m = g.seen[k];
      // The version catches a mesh edited in place, where the pointer alone would still match.
      same = m.mesh == *c.mesh && m.version == (*c.mesh)->version() && SameModel(m.model, c.model);
    }
    if (same) {
      if (!g.settled) {
        g.settled = true;
        settledNow.push_back(&g);
        changed = true;
      }
    } else {
      // The ground or part of the skirt may have come from this group, so both must be worked out
      // again without it.
      if (g.settled) changed = true;
      g.settled = false;
      g.seen.clear();
      // Holding the shared pointer keeps the mesh alive, so its address cannot be reused by
      // another mesh before the next comparison.
      for (size_t i : indices) g.seen.push_back({*surfaces[i].mesh, (*surfaces[i].mesh)->version(), surfaces[i].model});
    }
  }
  // Materials no longer drawn.
  for (auto it = groups_.begin(); it != groups_.end();) {
    if (it->second.lastFrame == frame_) {
      ++it;
      continue;
    }
    // An unsettled group contributed neither ground nor skirt, so losing it changes nothing baked.
    changed = changed || it->second.settled;
    it = groups_.erase(it);
  }

  if (changed) {
    // The ground is the widest surface standing still; the occlusion is measured from its top.
    const float oldGround = ground_;
    const bool hadGround = hasGround_;
    hasGround_ = false;
    float bestArea = 4.0f;  // square units: smaller than any room
    for (auto& [material, g] : groups_) {
      if (!g.settled) continue;
      for (const Member& m : g.seen) {
        Vector3 lo, hi;
        WorldBox(*m.mesh, m.model, lo, hi);
        const float area = (hi.x - lo.x) * (hi.z - lo.z);
        if (area > bestArea) bestArea = area, ground_ = hi.y, groundLo_ = lo, groundHi_ = hi, hasGround_ = true;
      }
    }
    // Only height and presence count here, since foot shading depends on nothing else; the
    // ground's extent affects just the skirt, which is rebuilt in any case.
    const bool groundMoved = hadGround != hasGround_ || oldGround != ground_;
    for (auto& [material, g] : groups_)
      if (g.settled && (groundMoved || std::find(settledNow.begin(), settledNow.end(), &g) != settledNow.end()))
        Rebuild(g);
    RebuildSkirt();
  }

  for (auto& [material, indices] : byMaterial) {
    const Group& g = groups_[material];
    if (!g.settled) continue;
    for (size_t i : indices) merged[i] = true;
    batches.emplace_back(material, g.mesh.get());
  }
}

// Bakes the group's members into its one mesh, in world space. The ground fields must be current,
// because the foot shading is written into the vertex colours here.
void StaticBatches::Rebuild(Group& group) const {
  std::vector<Vector3> vertices, normals;
  std::vector<Color> colors;
  std::vector<int32_t> triangles;
  for (const Member& m : group.seen) {
    const Mesh& mesh = *m.mesh;
    const size_t n = mesh.vertices().size();
    if (vertices.size() + n > Mesh::kMaxVertices || triangles.size() + mesh.triangles().size() > Mesh::kMaxIndices)
      break;
    Matrix4x4 inverse;
    // A flattened placement, such as a zero scale, has no inverse; its normals then keep their
    // local direction.
    if (!m.model.Inverse(inverse)) inverse = Matrix4x4::identity();
    const bool hasNormals = mesh.normals().size() == n, hasColors = mesh.colors().size() == n;
    const auto base = static_cast<int32_t>(vertices.size());
    for (size_t i = 0; i < n; ++i) {
      const Vector3 p = m.model.MultiplyPoint3x4(mesh.vertices()[i]);
      const Vector3 local = hasNormals ? mesh.normals()[i] : Vector3::up();
      // Normals go through the inverse transpose, so that stretched boxes keep square faces lit.
      Vector3 normal{inverse.at(0, 0) * local.x + inverse.at(1, 0) * local.y + inverse.at(2, 0) * local.z,
                     inverse.at(0, 1) * local.x + inverse.at(1, 1) * local.y + inverse.at(2, 1) * local.z,
                     inverse.at(0, 2) * local.x + inverse.at(1, 2) * local.y + inverse.at(2, 2) * local.z};
      normal = normal.normalized();
      Color c = hasColors ? mesh.colors()[i] : Color::white();
      // The feet of what stands on the ground: sides darken towards the ground line.
      if (hasGround_ && normal.y < 0.5f && p.y > ground_ - 0.05f) {
        // With the ground at 0, a vertex at 0.45 gets t = 0.5 and shade 0.78 + 0.22 * 0.5 = 0.89;
        // from 0.9 upwards the colour is unchanged.
        const float t = std::clamp((p.y - ground_) / kFootHeight, 0.0f, 1.0f);
        const float shade = kFootShade + (1 - kFootShade) * t;
        c.r *= shade, c.g *= shade, c.b *= shade;
      }
      vertices.push_back(p);
      normals.push_back(normal);
      colors.push_back(c);
    }
    // A mirroring placement turns the triangles' winding over.
    const bool mirrored = Determinant3(m.model) < 0;
    const std::vector<int32_t>& t = mesh.triangles();
    for (size_t i = 0; i + 2 < t.size(); i += 3) {
      // Indices count from the mesh's own first vertex, so they are shifted by the vertices
      // already merged.
      triangles.push_back(base + t[i]);
      triangles.push_back(base + (mirrored ? t[i + 2] : t[i + 1]));
      triangles.push_back(base + (mirrored ? t[i + 1] : t[i + 2]));
    }
  }
  Mesh& out = *group.mesh;
  out.Clear();
  out.SetVertices(vertices);
  out.SetNormals(normals);
  out.SetColors(colors);
  out.SetTriangles(triangles);
}

// Builds one skirt for all settled groups together. Without a ground the lists stay empty, and
// skirt() then returns null.
void StaticBatches::RebuildSkirt() {
  std::vector<Vector3> vertices;
  std::vector<Color> colors;
  std::vector<int32_t> triangles;
  if (hasGround_) {
    // Lifted slightly so that the skirt does not lie in the same plane as the ground and flicker
    // against it.
    const float y = ground_ + 0.004f;
    auto onGround = [&](Vector2 p) {
      // Clamped to the ground's box so that no skirt hangs over its edge; the 2D y is world z.
      return Vector3{std::clamp(p.x, groundLo_.x, groundHi_.x), y, std::clamp(p.y, groundLo_.z, groundHi_.z)};
    };
    const float groundArea = (groundHi_.x - groundLo_.x) * (groundHi_.z - groundLo_.z);
    for (const auto& [material, g] : groups_) {
      if (!g.settled) continue;
      for (const Member& m : g.seen) {
        Vector3 lo, hi;
        WorldBox(*m.mesh, m.model, lo, hi);
        // Only what stands on the ground and rises from it: not the ground, not flat plates.
        if (std::fabs(lo.y - ground_) > 0.03f || hi.y - lo.y < 0.25f) continue;
        if ((hi.x - lo.x) * (hi.z - lo.z) > 0.5f * groundArea) continue;
        const MeshBounds b = m.mesh->bounds();
        const Vector3 mn = b.min(), mx = b.max();
        Vector2 c[4];
        // The bottom of the local box, walked around its rim: a turned box keeps its turned
        // footprint instead of a wider axis-aligned one.
        const Vector3 local[4] = {{mn.x, mn.y, mn.z}, {mx.x, mn.y, mn.z}, {mx.x, mn.y, mx.z}, {mn.x, mn.y, mx.z}};
        for (int i = 0; i < 4; ++i) {
          const Vector3 w = m.model.MultiplyPoint3x4(local[i]);
          c[i] = {w.x, w.z};
        }
        float area = 0;
        // Twice the signed area: a unit square walked counter-clockwise gives 2. A negative sum
        // means clockwise, which swapping two opposite corners reverses.
        for (int i = 0; i < 4; ++i) area += c[i].x * c[(i + 1) % 4].y - c[(i + 1) % 4].x * c[i].y;
        if (std::fabs(area) < 1e-4f) continue;
        if (area < 0) std::swap(c[1], c[3]);
        // Counter-clockwise in x-z: an edge's outward normal is its direction turned clockwise.
        Vector2 normal[4];
        for (int i = 0; i < 4; ++i) {
          const Vector2 d = (c[(i + 1) % 4] - c[i]).normalized();
          normal[i] = {d.y, -d.x};
        }
        // Thin posts and bars get a narrower, fainter skirt than walls: a smudge, not a slab.
        float thinnest = kSkirtWidth;
        for (int i = 0; i < 4; ++i) thinnest = std::min(thinnest, (c[(i + 1) % 4] - c[i]).magnitude());
        // A post 0.1 thick gets width 0.15 and alpha 0.22 * 0.4 = 0.088.
        const float width = std::clamp(1.5f * thinnest, 0.06f, kSkirtWidth);
        const float alpha = kSkirtAlpha * std::clamp(thinnest / 0.25f, 0.15f, 1.0f);
        Vector2 outer[4];
        // Adding the normals of the two edges meeting at a corner moves it outwards along both, so
        // a rectangle's skirt is equally wide on each side.
        for (int i = 0; i < 4; ++i) outer[i] = c[i] + (normal[(i + 3) % 4] + normal[i]) * width;
        for (int i = 0; i < 4; ++i) {
          const int j = (i + 1) % 4;
          const auto at = static_cast<int32_t>(vertices.size());
          vertices.push_back(onGround(c[i]));
          vertices.push_back(onGround(c[j]));
          vertices.push_back(onGround(outer[j]));
          vertices.push_back(onGround(outer[i]));
          // Dark at the footprint and fully transparent at the outer edge, so blending fades the
          // skirt out.
          colors.insert(colors.end(),
                        {Color{0, 0, 0, alpha}, Color{0, 0, 0, alpha}, Color{0, 0, 0, 0}, Color{0, 0, 0, 0}});
          triangles.insert(triangles.end(), {at, at + 1, at + 2, at, at + 2, at + 3});
        }
      }
    }
  }
  skirt_->Clear();
  skirt_->SetVertices(vertices);
  skirt_->SetColors(colors);
  skirt_->SetTriangles(triangles);
}

}  // namespace tiptoe::gl
