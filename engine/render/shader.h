#pragma once
// The shaders materials can name. Shaders are built into the renderer; a shader here is its name,
// how it is drawn (lit or not, blended or not) and the float properties it declares with their
// defaults. Scene fields of type std::shared_ptr<Shader> name a shader ("Tiptoe/SeeThrough").
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/object.h"

namespace tiptoe {

enum class ShaderKind {
  Lit,               // one directional light plus ambient, opaque
  Unlit,             // colour x texture, opaque
  UnlitTransparent,  // colour x texture, alpha blended
  SeeThrough,        // lit, alpha scaled by "_AlphaScale", blended: a figure you can see through
  Grayscale,         // colour x texture turned grey, alpha blended (disabled UI elements)
};

class Shader : public Object {
 public:
  static constexpr const char* kAssetType = "Shader";

  Shader(std::string name, ShaderKind kind, std::vector<std::pair<std::string, float>> floatDefaults);

  ShaderKind kind() const { return kind_; }
  bool transparent() const {
    return kind_ == ShaderKind::UnlitTransparent || kind_ == ShaderKind::SeeThrough || kind_ == ShaderKind::Grayscale;
  }
  bool lit() const { return kind_ == ShaderKind::Lit || kind_ == ShaderKind::SeeThrough; }
  const std::vector<std::pair<std::string, float>>& floatDefaults() const { return floatDefaults_; }
  // The default of a declared float property, or nullptr.
  const float* FindFloat(std::string_view property) const;

  // The built-in shader of that name ("Standard", "Unlit/Color", "Unlit/Texture",
  // "Unlit/Transparent", "Tiptoe/SeeThrough", "UI/Grayscale", plus a few aliases), or none.
  static std::shared_ptr<Shader> Find(std::string_view name);
  // The lit shader materials use when none is named.
  static std::shared_ptr<Shader> Default();
  // Every built-in shader's name.
  static std::vector<std::string> Names();

 private:
  ShaderKind kind_;
  std::vector<std::pair<std::string, float>> floatDefaults_;
};

// The loader the asset registry uses for "Shader": the built-in shader by name.
std::shared_ptr<Object> LoadShaderAsset(std::string_view name, std::string* error);

}  // namespace tiptoe
