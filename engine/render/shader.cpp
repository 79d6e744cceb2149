/*
 * Keeps the fixed table of built-in shaders and looks them up by exact, case-sensitive name.
 * BuiltIns creates the table on first use; Find, Default and Names read it, and LoadShaderAsset
 * adds an error message to Find for the asset registry. The order of entries matters, because
 * Default returns the first.
 */
#include "engine/render/shader.h"

#include <array>

namespace tiptoe {

Shader::Shader(std::string name, ShaderKind kind, std::vector<std::pair<std::string, float>> floatDefaults)
    : kind_(kind), floatDefaults_(std::move(floatDefaults)) {
  set_name(std::move(name));
}

const float* Shader::FindFloat(std::string_view property) const {
  // The returned pointer leads into this shader's own list, so it must not outlive the shader.
  for (auto& [name, value] : floatDefaults_)
    if (name == property) return &value;
  return nullptr;
}

namespace {
struct BuiltIn {
  std::shared_ptr<Shader> shader;
  // These views do not own their text. They point at string literals, which last for the whole
  // run; a view of a temporary string would dangle.
  std::vector<std::string_view> aliases;
};

const std::vector<BuiltIn>& BuiltIns() {
  // Immutable after first use: the same Shader objects for everyone, so materials compare shaders
  // by identity.
  static const std::vector<BuiltIn> shaders = {
      {std::make_shared<Shader>("Standard", ShaderKind::Lit,
                                std::vector<std::pair<std::string, float>>{{"_Glossiness", 0.2f}}),
       {"Diffuse", "Legacy Shaders/Diffuse", "Lit"}},
      {std::make_shared<Shader>("Unlit/Color", ShaderKind::Unlit, std::vector<std::pair<std::string, float>>{}),
       {"Unlit"}},
      {std::make_shared<Shader>("Unlit/Texture", ShaderKind::Unlit, std::vector<std::pair<std::string, float>>{}), {}},
      {std::make_shared<Shader>("Unlit/Transparent", ShaderKind::UnlitTransparent,
                                std::vector<std::pair<std::string, float>>{}),
       {"UI/Default", "Sprites/Default", "Particles/Standard Unlit"}},
      {std::make_shared<Shader>("Tiptoe/SeeThrough", ShaderKind::SeeThrough,
                                std::vector<std::pair<std::string, float>>{{"_AlphaScale", 1.0f}}),
       {"SeeThrough", "Custom/AlphaShader"}},
      {std::make_shared<Shader>("UI/Grayscale", ShaderKind::Grayscale, std::vector<std::pair<std::string, float>>{}),
       {"UI/Gray", "Grayscale"}},
  };
  return shaders;
}
}  // namespace

std::shared_ptr<Shader> Shader::Find(std::string_view name) {
  for (auto& b : BuiltIns()) {
    if (b.shader->name() == name) return b.shader;
    // An alias yields the same object as the main name, so asking for "Diffuse" returns a shader
    // whose name() is "Standard".
    for (auto alias : b.aliases)
      if (alias == name) return b.shader;
  }
  return nullptr;
}

std::shared_ptr<Shader> Shader::Default() { return BuiltIns().front().shader; }

std::vector<std::string> Shader::Names() {
  std::vector<std::string> names;
  for (auto& b : BuiltIns()) names.push_back(b.shader->name());
  return names;
}

std::shared_ptr<Object> LoadShaderAsset(std::string_view name, std::string* error) {
  auto shader = Shader::Find(name);
  // The caller may pass no error string. The message lists main names only, since Names leaves
  // aliases out.
  if (!shader && error) {
    *error = "unknown shader \"" + std::string(name) + "\" (known:";
    for (auto& n : Shader::Names()) *error += " " + n;
    *error += ")";
  }
  return shader;
}

}  // namespace tiptoe
