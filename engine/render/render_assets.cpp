/*
 * Pairs the kAssetType key of each of four render classes with its loader function; another asset
 * type of this kind needs its own line here.
 */
#include "engine/render/render_assets.h"

#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/shader.h"
#include "engine/render/texture.h"
#include "engine/scene/asset_loaders.h"

namespace tiptoe {

void RegisterRenderAssets() {
  AssetLoaders::Register(Texture::kAssetType, LoadTextureAsset);
  AssetLoaders::Register(Material::kAssetType, LoadMaterialAsset);
  AssetLoaders::Register(Mesh::kAssetType, LoadMeshAsset);
  AssetLoaders::Register(Shader::kAssetType, LoadShaderAsset);
}

}  // namespace tiptoe
