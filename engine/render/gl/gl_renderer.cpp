/*
 * Draws a world through each of its cameras and then flat UI quads on top, with OpenGL 3.3. For
 * each camera, RenderWorld has Collect turn the registered renderers into opaque and blended draw
 * items, uploads the vertices built this frame, and draws both lists interleaved by queue.
 * Programs are linked on first use, and the pass counters tell when their shared uniforms are out
 * of date, so the per-pass values must be set before the counter is raised. Init must succeed on a
 * current context first; until then both draw calls do nothing. RenderWorld resets the statistics
 * and DrawUI adds to them.
 */
#include "engine/render/gl/gl_renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/component_registry.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/contact_shadow.h"
#include "engine/render/gl/gl_resources.h"
#include "engine/render/gl/gl_shaders.h"
#include "engine/render/gl/static_batches.h"
#include "engine/render/light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/scene_order.h"
#include "engine/render/texture.h"
#include "engine/render/ui_quads.h"

namespace tiptoe::gl {

namespace {

// Returns 0 on failure, with the shader already deleted and the driver's log in `error` when one
// was given; otherwise the caller owns the shader.
GLuint Compile(GLenum type, const char* source, std::string* error) {
  GLuint s = glCreateShader(type);
  glShaderSource(s, 1, &source, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    // The buffer is zeroed and GL is told one byte less than its size, so a log that is too long
    // is cut but still terminated.
    char log[1024] = {};
    glGetShaderInfoLog(s, sizeof log - 1, nullptr, log);
    if (error) *error = std::string("shader compile failed: ") + log;
    glDeleteShader(s);
    return 0;
  }
  return s;
}

// Returns a program the caller owns, or 0 with nothing left behind: each early return deletes what
// was made before it.
GLuint Link(const char* vs, const char* fs, std::string* error) {
  GLuint v = Compile(GL_VERTEX_SHADER, vs, error);
  if (!v) return 0;
  GLuint f = Compile(GL_FRAGMENT_SHADER, fs, error);
  if (!f) {
    glDeleteShader(v);
    return 0;
  }
  GLuint p = glCreateProgram();
  glAttachShader(p, v);
  glAttachShader(p, f);
  glLinkProgram(p);
  // A shader still attached outlives its deletion, and with it the driver's compiled form of it
  // (some megabytes under Mesa); the linked program keeps what it needs.
  glDetachShader(p, v);
  glDetachShader(p, f);
  glDeleteShader(v);
  glDeleteShader(f);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    glGetProgramInfoLog(p, sizeof log - 1, nullptr, log);
    if (error) *error = std::string("shader link failed: ") + log;
    // With the failed program deleted, a non-zero result can be relied on to be linked.
    glDeleteProgram(p);
    return 0;
  }
  return p;
}

// LinkScene fills this by position, so the order here and the order of its lookups must change
// together. A uniform that a variant lacks gets location -1, which GL ignores when it is set.
struct SceneUniforms {
  GLint viewProjection, model, normalMatrix, texture, color, lightDirection, lightColor, ambient, alphaScale,
      cameraPosition;
};

// One variant of the scene shader, linked when first drawn with: a frame that shows no textured
// or no unlit surface never pays for compiling those.
struct SceneProgram {
  // 0 before linking and after a failed link alike; `tried` tells the two apart.
  GLuint id = 0;
  // Set before the attempt, so a variant that fails is not compiled and logged again each frame.
  bool tried = false;
  SceneUniforms u{};
  // The camera pass whose uniforms it holds.
  uint64_t pass = 0;
};

// The same scheme as SceneProgram, but `pass` is compared with `uiPass`, which DrawUI raises.
struct UIProgram {
  GLuint id = 0;
  bool tried = false;
  GLint screen = -1, texture = -1, tint = -1;
  uint64_t pass = 0;
};

bool LinkScene(SceneProgram& sp, int variant, std::string* error) {
  sp.tried = true;
  // The inverse of SceneVariant: bit 1 is lit, bit 0 is textured. Variant 2 is lit without a
  // texture, variant 3 lit with one.
  const bool lit = variant & 2, textured = variant & 1;
  // The source strings are temporaries that live to the end of this statement, which is as long as
  // Link needs their pointers.
  sp.id = Link(SceneShaderSource(kSceneVertexShader, lit, textured).c_str(),
               SceneShaderSource(kSceneFragmentShader, lit, textured).c_str(), error);
  if (!sp.id) return false;
  const GLuint p = sp.id;
  sp.u = {glGetUniformLocation(p, "uViewProjection"), glGetUniformLocation(p, "uModel"),
          glGetUniformLocation(p, "uNormalMatrix"),   glGetUniformLocation(p, "uTexture"),
          glGetUniformLocation(p, "uColor"),          glGetUniformLocation(p, "uLightDirection"),
          glGetUniformLocation(p, "uLightColor"),     glGetUniformLocation(p, "uAmbient"),
          glGetUniformLocation(p, "uAlphaScale"),     glGetUniformLocation(p, "uCameraPosition")};
  return true;
}

// Variants 0 plain, 1 textured, 2 textured grey.
bool LinkUI(UIProgram& up, int variant, std::string* error) {
  up.tried = true;
  // Variant 2 passes true for both flags, variant 1 only the first, variant 0 neither.
  up.id = Link(UIShaderSource(kUIVertexShader, variant > 0, variant == 2).c_str(),
               UIShaderSource(kUIFragmentShader, variant > 0, variant == 2).c_str(), error);
  if (!up.id) return false;
  up.screen = glGetUniformLocation(up.id, "uScreenSize");
  up.texture = glGetUniformLocation(up.id, "uTexture");
  up.tint = glGetUniformLocation(up.id, "uTint");
  return true;
}

// The variant a material draws with: lit or not, textured or not.
int SceneVariant(const Material& m) { return (m.shader()->lit() ? 2 : 0) + (m.mainTexture() ? 1 : 0); }
// A lit, textured material gives 2 + 1 = 3, the highest index, so the `scene` array needs four
// entries.
constexpr int kSceneVariants = 4;

// Init describes this layout to GL: position at byte 0, uv at 8, color at 16, 32 bytes in all.
// Changing a field means changing the attribute pointers there.
struct UIVertex {
  float position[2];
  float uv[2];
  float color[4];
};

// One thing to draw in a camera pass.
struct DrawItem {
  // Null for merged meshes, which stand for several renderers; the tie-break in Collect tests for
  // it.
  const Renderer* source;
  const Material* material;
  int queue;
  int variant;
  // A mesh, or a range of the frame's dynamic vertices.
  const Mesh* mesh = nullptr;
  // The filter's hold on `mesh`, for surfaces that may be merged.
  const std::shared_ptr<Mesh>* meshOwner = nullptr;
  // Counted in vertices of `dynamicVertices`, and used when `mesh` is null.
  GLint first = 0;
  GLsizei count = 0;
  Matrix4x4 model;
  // Squared distance from the eye; it serves for ordering blended items, not for measuring.
  float distance = 0;
  // Turned off for flat strips, quads and discs, which would vanish when seen from behind.
  bool cull = true;
};

// Keeps normals perpendicular to stretched surfaces: a model scaled by 2 along x scales the x part
// of its normals by 0.5. The shader has to normalise if it needs unit length.
void NormalMatrix(const Matrix4x4& model, float out[9]) {
  // Inverse transpose of the upper 3 x 3, for non-uniform scales.
  Matrix4x4 inv;
  // A model flattened to scale 0 along an axis has no inverse; plain normals are used then.
  if (!model.Inverse(inv)) inv = Matrix4x4::identity();
  // Swapping the indices between reading and writing is the transpose, so the upload passes
  // GL_FALSE for transposing.
  for (int c = 0; c < 3; ++c)
    for (int r = 0; r < 3; ++r) out[c * 3 + r] = inv.at(c, r);
}

}  // namespace

// The GL objects and working memory of one renderer. Init completes it before storing it in impl_,
// so a non-null impl_ means ready to draw.
struct GlRenderer::Impl {
  // Passed to the mesh and texture upload lookups. Each Impl makes its own, so two renderers hold
  // different tokens.
  ContextToken context = std::make_shared<int>(0);
  // Indexed by SceneVariant.
  SceneProgram scene[kSceneVariants];
  UIProgram ui[3];
  // What the programs' per-pass uniforms hold, set on a program when a pass first uses it.
  uint64_t pass = 0, uiPass = 0;
  // RenderWorld writes this and `eye` for each camera before raising `pass`; the lighting is
  // written once for all cameras of the frame.
  Matrix4x4 viewProjection;
  Vector3 eye;
  SceneLighting lighting;
  // The light's colour, or a soft grey when the scene has no light.
  Color lightColor;
  int uiWidth = 0, uiHeight = 0;

  // The variant bound for drawing, or none when it cannot be linked (said once in the log).
  const SceneProgram* UseScene(int variant) {
    SceneProgram& p = scene[variant];
    if (!p.tried) {
      std::string error;
      if (!LinkScene(p, variant, &error)) Log::Error("renderer: " + error);
    }
    // Callers must cope with null by skipping what they wanted to draw.
    if (!p.id) return nullptr;
    glUseProgram(p.id);
    // Uniform values stay with their program while others are in use, so once per pass is enough.
    // RenderWorld raises `pass` before drawing, so the initial 0 of a fresh program differs and
    // its uniforms are set.
    if (p.pass != pass) {
      p.pass = pass;
      // The sampler reads texture unit 0, the unit DrawItems makes active before fetching a
      // texture.
      glUniform1i(p.u.texture, 0);
      glUniform3f(p.u.lightDirection, lighting.direction.x, lighting.direction.y, lighting.direction.z);
      glUniform3f(p.u.lightColor, lightColor.r, lightColor.g, lightColor.b);
      glUniform3f(p.u.ambient, lighting.ambient.r, lighting.ambient.g, lighting.ambient.b);
      glUniformMatrix4fv(p.u.viewProjection, 1, GL_FALSE, viewProjection.m.data());
      glUniform3f(p.u.cameraPosition, eye.x, eye.y, eye.z);
    }
    return &p;
  }

  // Works as UseScene does, with the target size as the shared value; a resized window reaches
  // each program because every DrawUI that draws raises `uiPass`.
  const UIProgram* UseUI(int variant) {
    UIProgram& p = ui[variant];
    if (!p.tried) {
      std::string error;
      if (!LinkUI(p, variant, &error)) Log::Error("renderer: " + error);
    }
    if (!p.id) return nullptr;
    glUseProgram(p.id);
    if (p.pass != uiPass) {
      p.pass = uiPass;
      glUniform2f(p.screen, static_cast<float>(uiWidth), static_cast<float>(uiHeight));
      glUniform1i(p.texture, 0);
    }
    return &p;
  }
  GLuint dynamicVao = 0, dynamicVbo = 0;
  // Size of the buffer's storage, not of its contents; it grows and does not shrink.
  size_t dynamicBytes = 0;
  GLuint uiVao = 0, uiVbo = 0, uiIbo = 0;
  // `uiQuadCapacity` is how many quads the index buffer already covers.
  size_t uiBytes = 0, uiQuadCapacity = 0;
  // Stands in for the texture of a grey quad that has none.
  std::shared_ptr<Texture> white = std::make_shared<Texture>(1, 1, Color::white());
  std::shared_ptr<Material> defaultMaterial = std::make_shared<Material>();
  // For lines, trails and particle systems without a material; meshes fall back to
  // `defaultMaterial`.
  std::shared_ptr<Material> defaultLineMaterial = std::make_shared<Material>("Unlit/Transparent");
  // Opaque black shared by all discs: how dark a disc is goes into its vertices' alpha, so one
  // material serves any strength.
  std::shared_ptr<Material> shadowMaterial = [] {
    auto m = std::make_shared<Material>("Unlit/Transparent");
    m->set_color({0, 0, 0, 1});
    m->set_renderQueue(ContactShadow::kQueue);
    return m;
  }();
  StaticBatches statics;
  // The candidates, `staticItems` and `merged` run in parallel: entry k of each concerns the item
  // at opaque[staticItems[k]].
  std::vector<StaticCandidate> staticCandidates;
  std::vector<size_t> staticItems;
  std::vector<bool> merged;
  std::vector<std::pair<const Material*, const Mesh*>> staticBatches;

  // Scratch kept between frames so that steady frames do not allocate.
  std::vector<DrawItem> opaque, blended;
  // Ribbons, particles and shadows of one pass share this list; each draw item holds its range in
  // it.
  std::vector<SceneVertex> dynamicVertices;
  std::vector<SceneVertex> staging;
  // Holds one line or trail at a time: it is baked and turned into triangles before the next one
  // overwrites it.
  std::vector<RibbonPoint> ribbon;
  std::vector<Vector3> ribbonEdges;
  std::vector<UIVertex> uiVertices;
  std::vector<Camera*> cameras;

  // Needs the context to be current. GL ignores the name 0 when deleting, so an Impl that Init
  // gave up on before creating its buffers is destroyed the same way.
  ~Impl() {
    for (SceneProgram& p : scene)
      if (p.id) glDeleteProgram(p.id);
    for (UIProgram& p : ui)
      if (p.id) glDeleteProgram(p.id);
    GLuint buffers[] = {dynamicVbo, uiVbo, uiIbo};
    glDeleteBuffers(3, buffers);
    GLuint arrays[] = {dynamicVao, uiVao};
    glDeleteVertexArrays(2, arrays);
  }

  // Takes world-space positions, since dynamic items are drawn with an identity model matrix.
  void PushDynamicVertex(Vector3 p, Vector3 n, Vector2 uv, Color c) {
    SceneVertex v;
    v.position[0] = p.x, v.position[1] = p.y, v.position[2] = p.z;
    v.normal[0] = n.x, v.normal[1] = n.y, v.normal[2] = n.z;
    v.uv[0] = uv.x, v.uv[1] = uv.y;
    v.color[0] = c.r, v.color[1] = c.g, v.color[2] = c.b, v.color[3] = c.a;
    dynamicVertices.push_back(v);
  }

  // Completes the item from its material and files it. A material whose shader is not transparent
  // still goes among the blended items when its queue is kTransparentQueue or later.
  void AddItem(const Renderer* source, const Material* m, DrawItem item, Vector3 center, Vector3 eye) {
    item.source = source;
    item.material = m;
    item.queue = m->renderQueue();
    item.variant = SceneVariant(*m);
    // The square root is not needed for ordering: distances 3 and 4 compare as 9 and 16.
    item.distance = (center - eye).sqrMagnitude();
    (m->shader()->transparent() || item.queue >= Material::kTransparentQueue ? blended : opaque).push_back(item);
  }

  // Triangles (as a list) for a ribbon through `points`.
  void AddRibbon(const Renderer* source, const Material* m, Vector3 eye) {
    // One point makes no segment, and the divisions by size - 1 below would divide by zero.
    if (ribbon.size() < 2) return;
    ribbonEdges.clear();
    BuildRibbon(ribbon, eye, ribbonEdges);
    DrawItem item;
    // Remembered before pushing, so that the count is the difference afterwards.
    item.first = static_cast<GLint>(dynamicVertices.size());
    const Vector3 n = Vector3::up();
    // Two triangles per segment, a-b-c and a-c-d. Edge points come in pairs, 2i and 2i + 1 for
    // ribbon point i, so four points give three segments and 18 vertices.
    for (size_t i = 0; i + 1 < ribbon.size(); ++i) {
      // The texture runs from 0 to 1 by point index, not by length: of five points, the segment at
      // i = 1 covers 0.25 to 0.5 however long it is.
      float t0 = static_cast<float>(i) / static_cast<float>(ribbon.size() - 1);
      float t1 = static_cast<float>(i + 1) / static_cast<float>(ribbon.size() - 1);
      Vector3 a = ribbonEdges[2 * i], b = ribbonEdges[2 * i + 1], c = ribbonEdges[2 * i + 3],
              d = ribbonEdges[2 * i + 2];
      PushDynamicVertex(a, n, {t0, 0}, ribbon[i].color);
      PushDynamicVertex(b, n, {t0, 1}, ribbon[i].color);
      PushDynamicVertex(c, n, {t1, 1}, ribbon[i + 1].color);
      PushDynamicVertex(a, n, {t0, 0}, ribbon[i].color);
      PushDynamicVertex(c, n, {t1, 1}, ribbon[i + 1].color);
      PushDynamicVertex(d, n, {t1, 0}, ribbon[i + 1].color);
    }
    item.count = static_cast<GLsizei>(dynamicVertices.size()) - item.first;
    item.cull = false;
    // The whole ribbon is sorted by its middle point, the third of five.
    AddItem(source, m, item, ribbon[ribbon.size() / 2].position, eye);
  }

  // Builds one quad per particle and files them as a single item, so a system is ordered against
  // other surfaces as a whole and its own particles keep their list order.
  void AddParticles(const ParticleSystem& ps, const ParticleSystemRenderer& r, const Material* m, const Camera& cam) {
    // Also keeps the mean position at the end from dividing by zero.
    if (ps.particles().empty()) return;
    const Transform* t = ps.transform();
    const bool local = ps.simulationSpace == ParticleSimulationSpace::Local;
    Quaternion camRot = cam.transform()->rotation();
    // The camera's own axes span each quad, which keeps it parallel to the screen.
    Vector3 right = camRot * Vector3::right(), up = camRot * Vector3::up();
    Vector3 eye = cam.transform()->position();
    DrawItem item;
    item.first = static_cast<GLint>(dynamicVertices.size());
    Vector3 sum;
    for (const Particle& p : ps.particles()) {
      // Particles simulated in local space move with their object, so they are brought to world
      // space here; the others are there already.
      Vector3 pos = local ? t->TransformPoint(p.position) : p.position;
      Vector3 vel = local ? t->TransformDirection(p.velocity) : p.velocity;
      sum += pos;
      float life = Mathf::Clamp01(p.age / p.lifetime);
      // `endColor` multiplies the particle's own colour instead of replacing it: alpha 0.8 with an
      // end alpha of 0 is 0.4 halfway through its life.
      Color c = Color::LerpUnclamped(p.color,
                                     Color{p.color.r * ps.endColor.r, p.color.g * ps.endColor.g,
                                           p.color.b * ps.endColor.b, p.color.a * ps.endColor.a},
                                     life);
      float h = p.size * 0.5f;
      Vector3 ax = right * h, ay = up * h;
      // A particle slower than about 0.0001 units per second has no usable direction and stays a
      // plain quad.
      if (r.renderMode == ParticleRenderMode::Stretch && vel.sqrMagnitude() > 1e-8f) {
        Vector3 dir = vel.normalized();
        // Size 0.2, lengthScale 2, velocityScale 0.1 and speed 5 give 0.4 + 0.5 = 0.9 units.
        float length = p.size * r.lengthScale + vel.magnitude() * r.velocityScale;
        // Perpendicular to both the motion and the line of sight, so the streak turns its broad
        // side to the eye while lying along its path.
        Vector3 side = Vector3::Cross(dir, (eye - pos).normalized()).normalized();
        ax = side * h;
        ay = dir * (length * 0.5f);
      }
      Vector3 n = (eye - pos).normalized();
      Vector3 tl = pos - ax + ay, tr = pos + ax + ay, br = pos + ax - ay, bl = pos - ax - ay;
      PushDynamicVertex(tl, n, {0, 1}, c);
      PushDynamicVertex(tr, n, {1, 1}, c);
      PushDynamicVertex(br, n, {1, 0}, c);
      PushDynamicVertex(tl, n, {0, 1}, c);
      PushDynamicVertex(br, n, {1, 0}, c);
      PushDynamicVertex(bl, n, {0, 0}, c);
    }
    item.count = static_cast<GLsizei>(dynamicVertices.size()) - item.first;
    item.cull = false;
    // The mean position of the particles places the system in the distance order.
    AddItem(&r, m, item, sum / static_cast<float>(ps.particles().size()), eye);
  }

  // A soft disc on the floor: darkest in the middle, nothing at the rim.
  void AddContactShadow(const ContactShadow& shadow, Vector3 eye) {
    const Transform* t = shadow.transform();
    const Vector3 scale = t->lossyScale();
    // The disc lies flat, so the height scale plays no part, and a mirrored axis counts by its
    // size: radius 0.45 at scale (2, 1, -3) becomes 1.35.
    const float radius = shadow.radius * std::max(std::fabs(scale.x), std::fabs(scale.z));
    if (radius <= 0 || shadow.strength <= 0) return;
    // Raised a little, because a disc level with the floor would compete with it in the depth test
    // and flicker.
    const Vector3 centre = t->position() + Vector3{0, 0.012f, 0};
    constexpr int kSegments = 20;
    // Rings out from the centre, with the share of `strength` each keeps: a gaussian-like falloff.
    constexpr float kRing[] = {0.45f, 0.75f, 1.0f};
    // Paired with kRing by index. At strength 0.45 the alphas are 0.45 in the centre, then 0.3825,
    // 0.2025 and 0; the closing 0 is what hides the rim.
    constexpr float kShade[] = {0.85f, 0.45f, 0.0f};
    const Vector3 up = Vector3::up();
    // The remainder makes step 20 the very same point as step 0, so rounding cannot leave a gap
    // where the circle closes.
    auto ring = [&](int r, int k) {
      const float a = static_cast<float>(k % kSegments) * (2 * Mathf::PI / kSegments);
      return centre + Vector3{std::cos(a), 0, std::sin(a)} * (radius * kRing[r]);
    };
    auto shade = [&](int r) { return Color{0, 0, 0, shadow.strength * kShade[r]}; };
    DrawItem item;
    item.first = static_cast<GLint>(dynamicVertices.size());
    const Color middle{0, 0, 0, shadow.strength};
    // Each segment is one triangle at the centre and two quads outside it, 15 vertices, which
    // makes 300 for the disc.
    for (int k = 0; k < kSegments; ++k) {
      PushDynamicVertex(centre, up, {}, middle);
      PushDynamicVertex(ring(0, k + 1), up, {}, shade(0));
      PushDynamicVertex(ring(0, k), up, {}, shade(0));
      // Joins ring r to ring r + 1; the 3 is the length of kRing and kShade and must follow them.
      for (int r = 0; r + 1 < 3; ++r) {
        PushDynamicVertex(ring(r, k), up, {}, shade(r));
        PushDynamicVertex(ring(r, k + 1), up, {}, shade(r));
        PushDynamicVertex(ring(r + 1, k + 1), up, {}, shade(r + 1));
        PushDynamicVertex(ring(r, k), up, {}, shade(r));
        PushDynamicVertex(ring(r + 1, k + 1), up, {}, shade(r + 1));
        PushDynamicVertex(ring(r + 1, k), up, {}, shade(r + 1));
      }
    }
    item.count = static_cast<GLsizei>(dynamicVertices.size()) - item.first;
    item.cull = false;
    AddItem(&shadow, shadowMaterial.get(), item, centre, eye);
  }

  // Opaque surfaces that stood still are drawn from their material's merged mesh instead.
  void MergeStatic() {
    staticCandidates.clear();
    staticItems.clear();
    for (size_t i = 0; i < opaque.size(); ++i) {
      const DrawItem& item = opaque[i];
      // Geometry rebuilt each frame has no owner and cannot be merged.
      if (!item.meshOwner) continue;
      staticCandidates.push_back({item.material, item.meshOwner, item.model});
      staticItems.push_back(i);
    }
    statics.Update(staticCandidates, merged, staticBatches);
    if (staticBatches.empty()) return;
    std::vector<bool> drop(opaque.size(), false);
    // Leads a verdict back to its item: if opaque[1] is a ribbon, `staticItems` is 0, 2, 3, and
    // merged[1] decides about opaque[2].
    for (size_t k = 0; k < staticItems.size(); ++k) drop[staticItems[k]] = merged[k];
    // Closes the gaps in place and keeps the order; `kept` does not pass i, so no unread item is
    // overwritten.
    size_t kept = 0;
    for (size_t i = 0; i < opaque.size(); ++i)
      if (!drop[i]) opaque[kept++] = opaque[i];
    opaque.resize(kept);
    for (const auto& [material, mesh] : staticBatches) {
      if (mesh->triangles().empty()) continue;
      DrawItem item;
      item.source = nullptr;
      item.material = material;
      item.queue = material->renderQueue();
      item.variant = SceneVariant(*material);
      item.mesh = mesh;
      // Merged vertices are already in world space.
      item.model = Matrix4x4::identity();
      opaque.push_back(item);
    }
    if (const Mesh* skirt = statics.skirt()) {
      DrawItem item;
      item.source = nullptr;
      item.material = statics.skirtMaterial();
      item.queue = item.material->renderQueue();
      item.variant = SceneVariant(*item.material);
      item.mesh = skirt;
      item.model = Matrix4x4::identity();
      item.cull = false;
      // Its distance is left at 0, which puts it behind the farther surfaces of its queue in
      // drawing order.
      blended.push_back(item);
    }
  }

  // Fills the two item lists and the dynamic vertices for one camera, merges the still surfaces,
  // then sorts. It has to be repeated per camera because distances, ribbons and particle quads
  // depend on the eye.
  void Collect(World& world, const Camera& cam) {
    opaque.clear();
    blended.clear();
    dynamicVertices.clear();
    Vector3 eye = cam.transform()->position();
    // Only the enabled renderers of active objects are listed: objects that draw nothing cost nothing.
    for (Renderer* c : RegistryOf<Renderer>(world).items()) {
      const GameObject* go = c->gameObject();
      // A live object made into a prefab template stays listed but is out of the scene.
      if (go->isTemplate()) continue;
      if (auto* mr = dynamic_cast<MeshRenderer*>(c)) {
        MeshFilter* f = go->GetComponent<MeshFilter>();
        // A renderer without a filter, a mesh or triangles is passed over before a matrix is built
        // for it.
        if (!f || !f->sharedMesh() || f->sharedMesh()->triangles().empty()) continue;
        const Material* m = mr->sharedMaterial() ? mr->sharedMaterial().get() : defaultMaterial.get();
        DrawItem item;
        const Transform* t = go->transform();
        item.mesh = f->sharedMesh().get();
        // Points at the filter's own shared pointer, and `mesh` is a plain pointer too, so the
        // filter must keep its mesh until the pass is drawn.
        item.meshOwner = &f->sharedMesh();
        item.model = Matrix4x4::TRS(t->position(), t->rotation(), t->lossyScale());
        // Only blended surfaces are ordered by distance, so only they need their centre.
        const bool blended = m->shader()->transparent() || m->renderQueue() >= Material::kTransparentQueue;
        // The centre of the mesh, not the object's origin, which may lie far from the visible
        // surface.
        Vector3 centre = blended ? item.model.MultiplyPoint3x4(f->sharedMesh()->bounds().center) : t->position();
        AddItem(mr, m, item, centre, eye);
      } else if (auto* shadow = dynamic_cast<ContactShadow*>(c)) {
        AddContactShadow(*shadow, eye);
      } else if (auto* line = dynamic_cast<LineRenderer*>(c)) {
        line->BakeRibbon(ribbon);
        AddRibbon(line, line->sharedMaterial() ? line->sharedMaterial().get() : defaultLineMaterial.get(), eye);
      } else if (auto* trail = dynamic_cast<TrailRenderer*>(c)) {
        trail->BakeRibbon(ribbon);
        AddRibbon(trail, trail->sharedMaterial() ? trail->sharedMaterial().get() : defaultLineMaterial.get(), eye);
      } else if (auto* pr = dynamic_cast<ParticleSystemRenderer*>(c)) {
        ParticleSystem* ps = go->GetComponent<ParticleSystem>();
        // Particles the UI draws this frame would otherwise appear twice.
        if (!ps || pr->drawnByUI(world.frameCount())) continue;
        AddParticles(*ps, *pr, pr->sharedMaterial() ? pr->sharedMaterial().get() : defaultLineMaterial.get(), cam);
      }
    }
    // Comes before the sorting, since it appends merged meshes to both lists.
    MergeStatic();
    // Within a queue this groups items by program, material and mesh to save state changes. The
    // pointer order itself has no meaning; the depth buffer settles what is visible.
    std::sort(opaque.begin(), opaque.end(), [](const DrawItem& a, const DrawItem& b) {
      if (a.queue != b.queue) return a.queue < b.queue;
      if (a.variant != b.variant) return a.variant < b.variant;
      if (a.material != b.material) return a.material < b.material;
      return a.mesh < b.mesh;
    });
    // Blended surfaces at the same distance draw in scene order, the later over the earlier; the
    // registry lists them in enable order, so such ties are ranked (rarely: it takes equal distances).
    SceneOrder<Renderer>& order = world.GetSystem<SceneOrder<Renderer>>();
    // Farthest first, so that nearer surfaces blend over what lies behind them.
    std::stable_sort(blended.begin(), blended.end(), [&order](const DrawItem& a, const DrawItem& b) {
      if (a.queue != b.queue) return a.queue < b.queue;
      if (a.distance != b.distance) return a.distance > b.distance;
      // Items of one renderer, or without a renderer, count as equal here, and the stable sort
      // keeps them as collected.
      return a.source && b.source && a.source != b.source && order.Before(a.source, b.source);
    });
  }

  // Must run between Collect and DrawItems, whose vertex ranges refer to this buffer.
  void UploadDynamic() {
    glBindVertexArray(dynamicVao);
    glBindBuffer(GL_ARRAY_BUFFER, dynamicVbo);
    const size_t bytes = dynamicVertices.size() * sizeof(SceneVertex);
    // Orphan last frame's storage and refill: the driver never waits for the previous frame.
    if (bytes > dynamicBytes) dynamicBytes = std::max(bytes, dynamicBytes * 2);
    // Allocates the full capacity even for a smaller frame. Growth at least doubles: with 1000
    // bytes held and 1200 needed, 2000 are allocated.
    if (dynamicBytes) glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(dynamicBytes), nullptr, GL_STREAM_DRAW);
    if (bytes) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), dynamicVertices.data());
  }

  // Draws the items in the order given and skips state changes that would repeat the last one. The
  // caller sets blending and depth writes, and depth testing must be on at entry, as the tracked
  // state assumes.
  void DrawItems(std::span<const DrawItem> items, FrameStats& stats) {
    const Material* bound = nullptr;
    const SceneProgram* program = nullptr;
    // Neither 0 nor 1, so the first item sets culling whatever state was left before.
    int cullState = -1;
    bool depthTest = true;
    for (const DrawItem& item : items) {
      if (item.material != bound) {
        bound = item.material;
        if (bound->depthTested() != depthTest) {
          depthTest = !depthTest;
          if (depthTest)
            glEnable(GL_DEPTH_TEST);
          else
            glDisable(GL_DEPTH_TEST);
        }
        const Shader& shader = *bound->shader();
        const int variant = SceneVariant(*bound);
        if (!program || program != &scene[variant]) program = UseScene(variant);
        if (!program) continue;
        Color c = bound->color();
        glUniform4f(program->u.color, c.r, c.g, c.b, c.a);
        // A factor of 1 leaves the alpha of other shaders as it is; it must be written for them
        // too, because the program keeps the value of its last material.
        glUniform1f(program->u.alphaScale,
                    shader.kind() == ShaderKind::SeeThrough ? bound->GetFloat("_AlphaScale") : 1.0f);
        if (bound->mainTexture()) {
          glActiveTexture(GL_TEXTURE0);
          TextureUploads::Get(*bound->mainTexture(), context);
        }
      }
      // Reached by later items of a material whose program could not be linked: the material is
      // already `bound`, so the check above is not repeated for them.
      if (!program) continue;
      const SceneUniforms& su = program->u;
      if (cullState != (item.cull ? 1 : 0)) {
        cullState = item.cull ? 1 : 0;
        if (item.cull)
          glEnable(GL_CULL_FACE);
        else
          glDisable(GL_CULL_FACE);
      }
      float normal[9];
      if (item.mesh) {
        NormalMatrix(item.model, normal);
        glUniformMatrix4fv(su.model, 1, GL_FALSE, item.model.m.data());
        glUniformMatrix3fv(su.normalMatrix, 1, GL_FALSE, normal);
        // `staging` is lent as scratch space for the upload.
        GpuMeshView view = MeshUploads::Get(*item.mesh, context, staging);
        glBindVertexArray(view.vao);
        glDrawElements(GL_TRIANGLES, view.indexCount, GL_UNSIGNED_INT, nullptr);
        stats.triangles += view.indexCount / 3;
      } else {
        // The vertices are in world space already, so both matrices are identity.
        NormalMatrix(Matrix4x4::identity(), normal);
        glUniformMatrix4fv(su.model, 1, GL_FALSE, Matrix4x4::identity().m.data());
        glUniformMatrix3fv(su.normalMatrix, 1, GL_FALSE, normal);
        glBindVertexArray(dynamicVao);
        glDrawArrays(GL_TRIANGLES, item.first, item.count);
        stats.triangles += item.count / 3;
      }
      ++stats.drawCalls;
    }
    // The next call assumes depth testing is on, so a material that turned it off must not leave
    // it so.
    if (!depthTest) glEnable(GL_DEPTH_TEST);
  }
};

GlRenderer::GlRenderer() = default;
// Defined here, where Impl is a complete type, which destroying the owned Impl requires.
GlRenderer::~GlRenderer() = default;

// Needs a current context. On failure impl_ is not touched, and `error` is written when given.
bool GlRenderer::Init(std::string* error) {
  // The version comes as major times ten plus minor, so 33 is 3.3, and a context of 31 is reported
  // as "3.1".
  if (epoxy_gl_version() < 33) {
    if (error)
      *error = "OpenGL 3.3 is needed; the context offers " + std::to_string(epoxy_gl_version() / 10) + "." +
               std::to_string(epoxy_gl_version() % 10);
    return false;
  }
  auto impl = std::make_unique<Impl>();
  // The two programs nearly every frame uses are linked now, which also proves the context can
  // build the others; those follow when first needed.
  if (!LinkScene(impl->scene[2], 2, error) || !LinkUI(impl->ui[0], 0, error)) return false;

  glGenVertexArrays(1, &impl->dynamicVao);
  glGenBuffers(1, &impl->dynamicVbo);
  // The vertex array records the layout together with the buffer bound at that moment, so both are
  // bound before the layout is set.
  glBindVertexArray(impl->dynamicVao);
  glBindBuffer(GL_ARRAY_BUFFER, impl->dynamicVbo);
  SetSceneVertexLayout();

  glGenVertexArrays(1, &impl->uiVao);
  glGenBuffers(1, &impl->uiVbo);
  glGenBuffers(1, &impl->uiIbo);
  glBindVertexArray(impl->uiVao);
  glBindBuffer(GL_ARRAY_BUFFER, impl->uiVbo);
  // The vertex array remembers its index buffer too; DrawUI relies on that and binds just the
  // array.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, impl->uiIbo);
  const GLsizei stride = sizeof(UIVertex);
  glEnableVertexAttribArray(0);
  // Locations 0, 1 and 2 must agree with the inputs of the UI vertex shader.
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UIVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UIVertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UIVertex, color)));
  glBindVertexArray(0);
  impl_ = std::move(impl);
  return true;
}

void GlRenderer::RenderWorld(World& world, int width, int height) {
  // Cleared ahead of the checks, so a call that draws nothing reports zeros and not the last
  // frame.
  stats_ = {};
  if (!impl_ || width <= 0 || height <= 0) return;
  Impl& s = *impl_;
  glViewport(0, 0, width, height);
  // glClear obeys both the scissor and the depth mask, so state left by others would limit the
  // clears below.
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);

  CamerasInDrawOrder(world, s.cameras);
  // Without a camera the window still gets the background of a default Camera, not leftovers of
  // earlier frames.
  if (s.cameras.empty()) {
    Color bg = Camera{}.clearColor;
    glClearColor(bg.r, bg.g, bg.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    return;
  }

  s.lighting = FindSceneLighting(world);
  s.lightColor = s.lighting.hasLight ? s.lighting.color : Color{0.9f, 0.88f, 0.85f, 1};
  // Clockwise triangles are the front here, the opposite of GL's default, and meshes have to be
  // wound that way.
  glFrontFace(GL_CW);
  glCullFace(GL_BACK);

  for (Camera* cam : s.cameras) {
    ++stats_.cameras;
    // Lent for the projection, whose aspect comes from this size: 1600 by 900 gives 1.78. It is
    // returned to 0 below, so the camera follows the window again for other callers.
    cam->SetPixelSize(width, height);
    // With Nothing, neither colour nor depth is cleared, and the camera draws into what is already
    // there.
    if (cam->clearFlags == CameraClearFlags::SolidColor) {
      glClearColor(cam->clearColor.r, cam->clearColor.g, cam->clearColor.b, cam->clearColor.a);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else if (cam->clearFlags == CameraClearFlags::Depth) {
      glClear(GL_DEPTH_BUFFER_BIT);
    }
    s.viewProjection = cam->projectionMatrix() * cam->worldToCameraMatrix();
    cam->SetPixelSize(0, 0);
    s.eye = cam->transform()->position();
    // Raised once the matrix, eye and light are in place; without it, a program used by the
    // previous camera would keep that camera's view.
    ++s.pass;

    s.Collect(world, *cam);
    s.UploadDynamic();

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Alpha has factors of its own so that an opaque target stays opaque: alpha 0.5 over 1 gives
    // 0.5 + 0.5 = 1, where the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Lower queues first; within a queue opaque surfaces before blended ones. With the usual
    // queues that is every opaque surface, then every blended one; a blended surface queued between
    // two opaque queues (a mark on the floor) draws between them.
    const std::span<const DrawItem> opaque(s.opaque), blended(s.blended);
    // A merge of the two sorted lists. Opaque queues 2000, 2000, 2450 and blended queues 2100,
    // 3000 draw as four runs: both 2000s, 2100, 2450, 3000.
    size_t o = 0, b = 0;
    while (o < opaque.size() || b < blended.size()) {
      // The loops below repeat this choice for each item, so a run holds at least one item and the
      // walk moves on.
      const bool opaqueRun = b == blended.size() || (o < opaque.size() && opaque[o].queue <= blended[b].queue);
      size_t end = opaqueRun ? o : b;
      if (opaqueRun) {
        while (end < opaque.size() && (b == blended.size() || opaque[end].queue <= blended[b].queue)) ++end;
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
        s.DrawItems(opaque.subspan(o, end - o), stats_);
        o = end;
      } else {
        while (end < blended.size() && (o == opaque.size() || blended[end].queue < opaque[o].queue)) ++end;
        glEnable(GL_BLEND);
        // Blended surfaces are still tested against depth but do not write it, so they cannot hide
        // one another.
        glDepthMask(GL_FALSE);
        s.DrawItems(blended.subspan(b, end - b), stats_);
        b = end;
      }
    }
    // Back on for the next camera, whose depth clear would otherwise have no effect.
    glDepthMask(GL_TRUE);
  }
  glBindVertexArray(0);
}

// Draws the quads in list order over whatever is in the target, without clearing it. Four vertices
// per quad are uploaded, and neighbours that share their state go out together.
void GlRenderer::DrawUI(const UIDrawList& list, int width, int height) {
  if (!impl_ || width <= 0 || height <= 0 || list.quads.empty()) return;
  Impl& s = *impl_;
  const size_t quads = list.quads.size();
  stats_.uiQuads += static_cast<int>(quads);

  s.uiVertices.clear();
  for (const UIQuad& q : list.quads)
    for (int i = 0; i < 4; ++i)
      s.uiVertices.push_back(
          {{q.corners[i].x, q.corners[i].y}, {q.uv[i].x, q.uv[i].y}, {q.color.r, q.color.g, q.color.b, q.color.a}});

  glBindVertexArray(s.uiVao);
  glBindBuffer(GL_ARRAY_BUFFER, s.uiVbo);
  const size_t bytes = s.uiVertices.size() * sizeof(UIVertex);
  if (bytes > s.uiBytes) s.uiBytes = std::max(bytes, s.uiBytes * 2);
  // New storage on each call, as in UploadDynamic, so the driver need not wait for quads still
  // being drawn.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(s.uiBytes), nullptr, GL_STREAM_DRAW);
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), s.uiVertices.data());
  // The index pattern is the same for any list, so it is rebuilt just when more quads arrive than
  // it covers. Quad 2 uses vertices 8, 9, 10 and 8, 10, 11.
  if (quads > s.uiQuadCapacity) {
    s.uiQuadCapacity = std::max(quads, s.uiQuadCapacity * 2);
    std::vector<uint32_t> indices;
    indices.reserve(s.uiQuadCapacity * 6);
    for (uint32_t i = 0; i < s.uiQuadCapacity; ++i)
      for (uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(i * 4 + k);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
  }

  glViewport(0, 0, width, height);
  s.uiWidth = width, s.uiHeight = height;
  // Follows the new size, so each program picks it up on its next use.
  ++s.uiPass;
  const UIProgram* program = nullptr;
  glActiveTexture(GL_TEXTURE0);
  // UI is layered by list order alone: later quads cover earlier ones.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

  // Consecutive quads with the same texture, material and clip go in one draw.
  size_t start = 0;
  while (start < quads) {
    const UIQuad& first = list.quads[start];
    // Equal quads further on are not pulled forward, as that would change what covers what.
    size_t end = start + 1;
    while (end < quads) {
      const UIQuad& q = list.quads[end];
      if (q.texture != first.texture || q.material != first.material || q.clipped != first.clipped ||
          (q.clipped && !(q.clip == first.clip)))
        break;
      ++end;
    }
    // The quad's own texture wins; the material's is used when it has none.
    const Texture* tex = first.texture ? first.texture.get() : nullptr;
    Color tint = Color::white();
    bool gray = false;
    if (first.material) {
      if (!tex && first.material->mainTexture()) tex = first.material->mainTexture().get();
      tint = first.material->color();
      if (first.material->shader()->kind() == ShaderKind::SeeThrough) tint.a *= first.material->GetFloat("_AlphaScale");
      gray = first.material->shader()->kind() == ShaderKind::Grayscale;
    }
    // A plain quad needs no texture: the cheapest fragment there is.
    const int variant = gray ? 2 : tex ? 1 : 0;
    if (!program || program != &s.ui[variant]) program = s.UseUI(variant);
    // A program that cannot be linked costs its own quads, not the rest of the list.
    if (!program) {
      start = end;
      continue;
    }
    if (gray && !tex) tex = s.white.get();
    if (tex) TextureUploads::Get(*tex, s.context);
    // Set for each run, as the program still holds the tint of the last one.
    glUniform4f(program->tint, tint.r, tint.g, tint.b, tint.a);
    if (first.clipped) {
      glEnable(GL_SCISSOR_TEST);
      // Rounded outwards so that partly covered pixels stay visible: x 10.4 and width 20.2 become
      // 10 and 31 - 10 = 21.
      int x = static_cast<int>(std::floor(first.clip.x));
      int w = static_cast<int>(std::ceil(first.clip.x + first.clip.w)) - x;
      int top = static_cast<int>(std::floor(first.clip.y));
      int h = static_cast<int>(std::ceil(first.clip.y + first.clip.h)) - top;
      // Clips count from the top and GL from the bottom: at height 600, a clip from 100 to 150
      // starts at 450. GL rejects negative sizes, hence the limits at 0.
      glScissor(x, height - (top + h), std::max(w, 0), std::max(h, 0));
    } else {
      glDisable(GL_SCISSOR_TEST);
    }
    // The offset is in bytes: a run starting at quad 3 begins at 3 × 6 × 4 = 72.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>((end - start) * 6), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(start * 6 * sizeof(uint32_t)));
    ++stats_.drawCalls;
    stats_.triangles += static_cast<int>((end - start) * 2);
    start = end;
  }
  // Left on, it would limit later clears and drawing to the last clip.
  glDisable(GL_SCISSOR_TEST);
  glBindVertexArray(0);
}

// Reads the lower-left width by height pixels as RGBA bytes and returns them top row first. On a
// GL error `rgba` has been resized, but its contents are not to be used.
bool GlRenderer::ReadPixels(int width, int height, std::vector<uint8_t>& rgba) const {
  if (width <= 0 || height <= 0) return false;
  const size_t row = static_cast<size_t>(width) * 4;
  rgba.resize(row * static_cast<size_t>(height));
  // Rows must be packed tightly to fit: under an alignment of 8, a row of 3 pixels would take 16
  // bytes instead of 12.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  if (glGetError() != GL_NO_ERROR) return false;
  // GL rows start at the bottom.
  std::vector<uint8_t> tmp(row);
  // Swaps rows from both ends inwards. With five rows it swaps 0 with 4 and 1 with 3, and the
  // middle one stays.
  for (int y = 0; y < height / 2; ++y) {
    uint8_t* a = &rgba[static_cast<size_t>(y) * row];
    uint8_t* b = &rgba[static_cast<size_t>(height - 1 - y) * row];
    std::memcpy(tmp.data(), a, row);
    std::memcpy(a, b, row);
    std::memcpy(b, tmp.data(), row);
  }
  return true;
}

std::string GlRenderer::rendererName() const {
  const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  // GL may return null, for instance on an error, and a std::string must not be built from that.
  return name ? name : "unknown";
}

}  // namespace tiptoe::gl
