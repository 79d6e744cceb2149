#pragma once
// GPU copies of textures and meshes, made on first draw and kept with the asset (through its
// opaque handle) until the asset goes or the GL context does.
#include <epoxy/gl.h>

#include <memory>
#include <vector>

namespace tiptoe {
class Texture;
class Mesh;
namespace gl {

// Alive while the renderer's context is; handles made in a context that is gone are never
// deleted through GL again.
using ContextToken = std::shared_ptr<int>;

struct SceneVertex {
  float position[3];
  float normal[3];
  float uv[2];
  float color[4];
};

class TextureUploads {
 public:
  // The GL texture for `texture`, uploaded or re-uploaded as needed.
  static GLuint Get(const Texture& texture, const ContextToken& context);
};

struct GpuMeshView {
  GLuint vao = 0;
  GLsizei indexCount = 0;
};

class MeshUploads {
 public:
  // The vertex array for `mesh`, (re)uploaded when the mesh changed. `staging` is reused scratch.
  static GpuMeshView Get(const Mesh& mesh, const ContextToken& context, std::vector<SceneVertex>& staging);
};

// Sets the scene vertex layout on the bound vertex array and array buffer.
void SetSceneVertexLayout();

}  // namespace gl
}  // namespace tiptoe
