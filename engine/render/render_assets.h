#pragma once
namespace tiptoe {
// Registers the loaders of "Texture", "Material", "Mesh" (built-in primitives by name) and
// "Shader" (built-in shaders by name) assets with the asset registry.
void RegisterRenderAssets();
}  // namespace tiptoe
