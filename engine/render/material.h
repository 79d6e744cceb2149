#pragma once
// What a renderer draws a surface with: a shader, a colour, an optional main texture and named
// float properties. A material asset is shared by everything that names it; a renderer that wants
// its own copy asks for renderer.material(), which clones the shared one on first access.
//
// Material files (Resources/Materials/Wall.json):
//   {
//     "shader": "Standard",              built-in shader name (optional, default "Standard")
//     "color": [0.9, 0.85, 0.8, 1],      [r, g, b], [r, g, b, a] or "#RRGGBB(AA)" (optional, white)
//     "mainTexture": "Skin/floor",       texture resource path (optional)
//     "floats": { "_Glossiness": 0.2 },  named float properties (optional); "_ZTest": 8 draws the
//                                        surface over everything drawn before it (see depthTested)
//     "renderQueue": 3000                draw order override (optional)
//   }
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/render/shader.h"
#include "engine/render/texture.h"

namespace tiptoe {

class Material : public Object {
 public:
  static constexpr const char* kAssetType = "Material";
  static constexpr int kOpaqueQueue = 2000;
  static constexpr int kTransparentQueue = 3000;

  Material();  // the default lit shader, white
  explicit Material(std::shared_ptr<Shader> shader);
  // The built-in shader of that name; an unknown name keeps the default lit shader.
  explicit Material(std::string_view shaderName);

  // A new material with the same shader, colour, texture and properties (Unity's new Material(m)).
  std::shared_ptr<Material> Clone() const;

  const std::shared_ptr<Shader>& shader() const { return shader_; }
  const std::string& shaderName() const { return shader_->name(); }
  // None keeps the current shader.
  void set_shader(std::shared_ptr<Shader> shader);
  // False (shader unchanged) when no built-in shader has that name.
  bool set_shader(std::string_view name);

  Color color() const { return color_; }
  void set_color(Color c) { color_ = c; }

  const std::shared_ptr<Texture>& mainTexture() const { return mainTexture_; }
  void set_mainTexture(std::shared_ptr<Texture> texture) { mainTexture_ = std::move(texture); }

  // Properties set on the material, or declared by its shader. "_Color" and "_MainTex" always exist.
  bool HasProperty(std::string_view property) const;
  // The value set, else the shader's default, else 0.
  float GetFloat(std::string_view property) const;
  void SetFloat(std::string_view property, float value);
  const std::map<std::string, float, std::less<>>& floats() const { return floats_; }

  // "_ZTest" holds the depth comparison as Unity's CompareFunction numbers it; only Always (8)
  // changes anything: such a surface is never hidden by nearer ones drawn before it (a mark on the
  // floor that must read through the walls in front of it). Every other value is the usual test.
  static constexpr float kZTestAlways = 8;
  bool depthTested() const { return GetFloat("_ZTest") != kZTestAlways; }

  // The explicit draw order, else 3000 for blended shaders and 2000 for opaque ones.
  int renderQueue() const;
  void set_renderQueue(int queue) { renderQueue_ = queue; }

  // Reads a material file's text. `origin` names it in error messages; textures load by path.
  static std::shared_ptr<Material> Parse(std::string_view json, std::string_view origin, std::string* error);
  // The material at `path` ("Materials/Wall" reads Resources/Materials/Wall.json).
  static std::shared_ptr<Material> Load(std::string_view path, std::string* error);

 private:
  std::shared_ptr<Shader> shader_;
  Color color_ = Color::white();
  std::shared_ptr<Texture> mainTexture_;
  std::map<std::string, float, std::less<>> floats_;
  int renderQueue_ = -1;
};

// The loader the asset registry uses for "Material".
std::shared_ptr<Object> LoadMaterialAsset(std::string_view path, std::string* error);

}  // namespace tiptoe
