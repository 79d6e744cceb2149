#pragma once
namespace tiptoe {
// Adds the render components (Camera, Light, RenderSettings, MeshFilter, MeshRenderer,
// LineRenderer, TrailRenderer, ParticleSystem, ParticleSystemRenderer, Animator) to the type
// registry, for scene files.
void RegisterRenderTypes();
}  // namespace tiptoe
