#pragma once
// Draws a World's 3-D scene and the UI draw list with OpenGL 3.3 core. Needs a current GL context
// (the platform's window makes one); everything else in engine/render works without it.
//
// Per camera (in increasing depth): clear, then opaque meshes sorted by shader variant, material
// and mesh so that state changes are few, then blended meshes, contact shadows, lines, trails and
// particles from back to front. Opaque surfaces that stood still for two frames are drawn from one
// merged mesh per material (StaticBatches), with the ambient occlusion it bakes. Each material
// kind has its own small program (lit or not, textured or not; light per vertex), linked on first
// use. Cameras and what they draw come from the world's registries (RegistryOf<Camera>,
// RegistryOf<Renderer>), so objects that neither see nor draw cost a frame nothing. Run-time
// meshes re-upload into their existing buffers; lines, trails, particles and shadows share one
// vertex buffer rebuilt each frame without allocating once it has grown.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tiptoe {

class World;
struct UIDrawList;

namespace gl {

struct FrameStats {
  int drawCalls = 0;
  int triangles = 0;
  int cameras = 0;
  int uiQuads = 0;
};

class GlRenderer {
 public:
  GlRenderer();
  ~GlRenderer();
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  // Compiles the shaders and makes the shared buffers. False, with the reason, when the context
  // lacks what is needed.
  bool Init(std::string* error);

  // Draws every active camera's view of `world` into the current framebuffer of the given size.
  // Without any camera the frame is cleared to the default background.
  void RenderWorld(World& world, int width, int height);
  // Draws the UI quads over what is there, in their order.
  void DrawUI(const UIDrawList& list, int width, int height);

  // The current framebuffer as RGBA rows, top row first.
  bool ReadPixels(int width, int height, std::vector<uint8_t>& rgba) const;

  const FrameStats& stats() const { return stats_; }
  // The GL_RENDERER string, for logs and benchmark labels.
  std::string rendererName() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  FrameStats stats_;
};

}  // namespace gl
}  // namespace tiptoe
