/*
 * Keeps the GL copies of textures and meshes up to date. A copy is made the first time Get sees an
 * object in a context, then hangs off that object's gpu_ pointer, so it is freed when its last
 * reference goes. Later calls compare versions and upload only on a difference. Every call needs
 * the context behind the token to be current, and may change GL bindings.
 */
#include "engine/render/gl/gl_resources.h"

#include <algorithm>
#include <cstddef>

#include "engine/render/mesh.h"
#include "engine/render/texture.h"

namespace tiptoe::gl {

namespace {
struct GpuTexture {
  GLuint name = 0;
  uint64_t version = 0;
  // What the storage was made for: a change of pixels alone is written into it.
  int width = 0, height = 0;
  TextureFormat format = TextureFormat::RGBA8;
  bool allocated = false;
  // Weak, so a cached texture doesn't keep the context token alive and can tell when it has gone.
  std::weak_ptr<int> context;
};

struct GpuMesh {
  GLuint vao = 0, vbo = 0, ibo = 0;
  size_t vboBytes = 0, iboBytes = 0;
  uint64_t version = 0;
  int uploads = 0;
  GLsizei indexCount = 0;
  std::weak_ptr<int> context;
};

// Compares ownership, not the pointed-to value, so it works without locking. An expired token
// matches nothing, which forces a rebuild.
bool SameContext(const std::weak_ptr<int>& made, const ContextToken& now) {
  return !made.owner_before(now) && !now.owner_before(made) && !made.expired();
}
}  // namespace

// Needs the target vertex array and vertex buffer bound first, since each pointer call records the
// bound buffer and a byte offset into it. Locations 0 to 3 must agree with the shaders' inputs.
void SetSceneVertexLayout() {
  const GLsizei stride = sizeof(SceneVertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(SceneVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(SceneVertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(SceneVertex, uv)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(SceneVertex, color)));
}

GLuint TextureUploads::Get(const Texture& texture, const ContextToken& context) {
  auto gpu = std::static_pointer_cast<GpuTexture>(texture.gpu_);
  if (!gpu || !SameContext(gpu->context, context)) {
    std::weak_ptr<int> weak = context;
    gpu = std::shared_ptr<GpuTexture>(new GpuTexture, [](GpuTexture* g) {
      // Once the token has expired the texture name died with its context, so only the record is
      // freed.
      if (!g->context.expired() && g->name) glDeleteTextures(1, &g->name);
      delete g;
    });
    gpu->context = weak;
    glGenTextures(1, &gpu->name);
    texture.gpu_ = gpu;
  }
  glBindTexture(GL_TEXTURE_2D, gpu->name);
  // A new record starts at version 0, so the first upload relies on the texture's version being
  // something else.
  if (gpu->version != texture.version()) {
    gpu->version = texture.version();
    const GLint filter = texture.filterMode() == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
    const GLint wrap = texture.wrapMode() == TextureWrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    // Only level 0 is ever filled, so the minifying filter must be one without mipmaps; GL's
    // default would leave the texture incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    // Rows are tightly packed. With GL's default alignment of 4, a 5-pixel Alpha8 row would be
    // read as 8 bytes.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const bool empty = texture.width() == 0 || texture.height() == 0;
    const bool alpha = texture.format() == TextureFormat::Alpha8;
    static const uint8_t kWhite[4] = {255, 255, 255, 255};
    const int w = empty ? 1 : texture.width(), h = empty ? 1 : texture.height();
    // An empty texture becomes one white RGBA pixel, even if its format is Alpha8.
    const GLenum format = alpha && !empty ? GL_RED : GL_RGBA;
    const void* pixels = empty ? kWhite : texture.pixels().data();
    if (gpu->allocated && gpu->width == w && gpu->height == h && gpu->format == texture.format() && !empty) {
      glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, w, h, format, GL_UNSIGNED_BYTE, pixels);
    } else {
      glTexImage2D(GL_TEXTURE_2D, 0, format == GL_RED ? GL_R8 : GL_RGBA8, w, h, 0, format, GL_UNSIGNED_BYTE, pixels);
      // One channel of coverage samples as white with that alpha, as the RGBA atlas did.
      const GLint swizzle[4] = {format == GL_RED ? GL_ONE : GL_RED, format == GL_RED ? GL_ONE : GL_GREEN,
                                format == GL_RED ? GL_ONE : GL_BLUE, format == GL_RED ? GL_RED : GL_ALPHA};
      // Set for both layouts because the swizzle stays with the texture name when its storage
      // changes format.
      glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
      // The placeholder doesn't count as allocated: an empty Alpha8 texture has RGBA8 storage, so
      // a later 1x1 Alpha8 image must respecify it, not write into it.
      gpu->allocated = !empty;
      gpu->width = w, gpu->height = h, gpu->format = texture.format();
    }
  }
  return gpu->name;
}

GpuMeshView MeshUploads::Get(const Mesh& mesh, const ContextToken& context, std::vector<SceneVertex>& staging) {
  auto gpu = std::static_pointer_cast<GpuMesh>(mesh.gpu_);
  if (!gpu || !SameContext(gpu->context, context)) {
    gpu = std::shared_ptr<GpuMesh>(new GpuMesh, [](GpuMesh* g) {
      if (!g->context.expired()) {
        glDeleteBuffers(1, &g->vbo);
        glDeleteBuffers(1, &g->ibo);
        glDeleteVertexArrays(1, &g->vao);
      }
      delete g;
    });
    gpu->context = context;
    glGenVertexArrays(1, &gpu->vao);
    glGenBuffers(1, &gpu->vbo);
    glGenBuffers(1, &gpu->ibo);
    // The vertex array must be bound first, as it records the index buffer binding and the
    // attribute pointers set below.
    glBindVertexArray(gpu->vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu->vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu->ibo);
    SetSceneVertexLayout();
    mesh.gpu_ = gpu;
  }
  if (gpu->version != mesh.version()) {
    gpu->version = mesh.version();
    const size_t n = mesh.vertices_.size();
    staging.resize(n);
    // An optional channel counts only if it has one entry per vertex; otherwise every vertex gets
    // the default: up, zero UV or white.
    const bool hasNormals = mesh.normals_.size() == n, hasUV = mesh.uv_.size() == n,
               hasColors = mesh.colors_.size() == n;
    for (size_t i = 0; i < n; ++i) {
      SceneVertex& v = staging[i];
      const Vector3& p = mesh.vertices_[i];
      v.position[0] = p.x, v.position[1] = p.y, v.position[2] = p.z;
      Vector3 nn = hasNormals ? mesh.normals_[i] : Vector3::up();
      v.normal[0] = nn.x, v.normal[1] = nn.y, v.normal[2] = nn.z;
      Vector2 t = hasUV ? mesh.uv_[i] : Vector2{};
      v.uv[0] = t.x, v.uv[1] = t.y;
      Color c = hasColors ? mesh.colors_[i] : Color::white();
      v.color[0] = c.r, v.color[1] = c.g, v.color[2] = c.b, v.color[3] = c.a;
    }
    // Binding the vertex array also selects this mesh's index buffer for the uploads below. The
    // array buffer isn't part of that state, so it is bound separately.
    glBindVertexArray(gpu->vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu->vbo);
    const size_t vbytes = n * sizeof(SceneVertex);
    const size_t ibytes = mesh.triangles_.size() * sizeof(int32_t);
    // A mesh changed after its first upload is a run-time mesh that will change again: orphan the
    // old storage (so the driver need not wait for frames still drawing it) and refill in place.
    const GLenum usage = gpu->uploads > 0 ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW;
    // Grows by at least half and never shrinks: from 1000 bytes, a need of 1100 gives 1500, and a
    // need of 2000 gives 2000.
    if (vbytes > gpu->vboBytes) gpu->vboBytes = std::max(vbytes, gpu->vboBytes + gpu->vboBytes / 2);
    // Same-sized storage every time: orphaning, not growing.
    if (gpu->vboBytes > 0) glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(gpu->vboBytes), nullptr, usage);
    if (vbytes) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vbytes), staging.data());
    if (ibytes > gpu->iboBytes) {
      gpu->iboBytes = std::max(ibytes, gpu->iboBytes + gpu->iboBytes / 2);
      glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(gpu->iboBytes), nullptr, usage);
    }
    if (ibytes) glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(ibytes), mesh.triangles_.data());
    // Counts the indices in use, not the capacity, so stale ones past the end of a shrunken mesh
    // aren't drawn.
    gpu->indexCount = static_cast<GLsizei>(mesh.triangles_.size());
    ++gpu->uploads;
  }
  return {gpu->vao, gpu->indexCount};
}

}  // namespace tiptoe::gl
