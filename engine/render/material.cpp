/*
 * Holds what a surface is drawn with and reads it from JSON. A float lookup tries the material's
 * own values first and then the shader's declared ones, so a material stores just what it
 * overrides. Load fetches the text and hands it to Parse, which starts from a default material,
 * applies one key at a time and gives up at the first bad one. The setters and constructors never
 * let a null argument replace the shader, since the lookups use shader_ without checking it.
 */
#include "engine/render/material.h"

#include <cmath>

#include "engine/core/codecs.h"
#include "engine/core/resources.h"

namespace tiptoe {

Material::Material() : shader_(Shader::Default()) {}

// The fallback for null also serves the name constructor, which passes on the result of
// Shader::Find unchecked.
Material::Material(std::shared_ptr<Shader> shader) : shader_(shader ? std::move(shader) : Shader::Default()) {}

Material::Material(std::string_view shaderName) : Material(Shader::Find(shaderName)) {}

// The copy shares the shader and texture objects but gets its own float map, so SetFloat on one
// does not show in the other.
std::shared_ptr<Material> Material::Clone() const {
  auto copy = std::make_shared<Material>(shader_);
  copy->set_name(name() + " (Instance)");
  copy->color_ = color_;
  copy->mainTexture_ = mainTexture_;
  copy->floats_ = floats_;
  // Copies the raw field, not renderQueue(), so an unset -1 stays unset and the copy goes on
  // following its shader.
  copy->renderQueue_ = renderQueue_;
  return copy;
}

void Material::set_shader(std::shared_ptr<Shader> shader) {
  if (shader) shader_ = std::move(shader);
}

bool Material::set_shader(std::string_view name) {
  auto shader = Shader::Find(name);
  if (!shader) return false;
  shader_ = std::move(shader);
  return true;
}

bool Material::HasProperty(std::string_view property) const {
  return property == "_Color" || property == "_MainTex" || floats_.count(property) > 0 ||
         shader_->FindFloat(property) != nullptr;
}

float Material::GetFloat(std::string_view property) const {
  if (auto it = floats_.find(property); it != floats_.end()) return it->second;
  if (const float* d = shader_->FindFloat(property)) return *d;
  // An unknown property reads the same as one set to 0; HasProperty tells them apart.
  return 0.0f;
}

void Material::SetFloat(std::string_view property, float value) {
  if (auto it = floats_.find(property); it != floats_.end()) {
    it->second = value;
  } else {
    // A std::string key is built just for a new entry; the map's std::less<> lets find() take the
    // string_view as it is.
    floats_.emplace(std::string(property), value);
  }
}

int Material::renderQueue() const {
  // Any negative value counts as unset, so set_renderQueue(-1) returns to the shader's choice.
  if (renderQueue_ >= 0) return renderQueue_;
  return shader_->transparent() ? kTransparentQueue : kOpaqueQueue;
}

namespace {
// Material files are small; anything bigger is not one.
constexpr size_t kMaxMaterialBytes = 64 * 1024;
constexpr size_t kMaxFloatProperties = 64;

bool ReadColor(const Json& v, Color& out) {
  if (v.is_string()) return ParseHexColor(v.get<std::string>(), out);
  if (!v.is_array() || v.size() < 3 || v.size() > 4) return false;
  // Alpha starts at 1 and stays there when the array has three numbers: [0.9, 0.85, 0.8] becomes
  // (0.9, 0.85, 0.8, 1).
  float f[4] = {1, 1, 1, 1};
  for (size_t i = 0; i < v.size(); ++i) {
    if (!v[i].is_number()) return false;
    double d = v[i].get<double>();
    if (!std::isfinite(d) || std::fabs(d) > 1e6) return false;
    f[i] = static_cast<float>(d);
  }
  out = {f[0], f[1], f[2], f[3]};
  return true;
}
}  // namespace

std::shared_ptr<Material> Material::Parse(std::string_view json, std::string_view origin, std::string* error) {
  auto fail = [&](const std::string& why) -> std::shared_ptr<Material> {
    if (error) *error = std::string(origin) + ": " + why;
    return nullptr;
  };
  if (json.size() > kMaxMaterialBytes) return fail("material file larger than 64 KiB");
  // With exceptions off, bad syntax comes back as a discarded value, tested next.
  Json doc = Json::parse(json.begin(), json.end(), nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded()) return fail("not valid JSON");
  if (!doc.is_object()) return fail("expected an object with \"shader\", \"color\", \"mainTexture\", \"floats\"");
  auto material = std::make_shared<Material>();
  for (auto& [key, value] : doc.items()) {
    if (key == "shader") {
      if (!value.is_string()) return fail("\"shader\": expected a shader name");
      if (!material->set_shader(value.get<std::string>())) {
        std::string known;
        for (auto& n : Shader::Names()) known += (known.empty() ? "" : ", ") + n;
        return fail("\"shader\": unknown shader \"" + value.get<std::string>() + "\" (known: " + known + ")");
      }
    } else if (key == "color") {
      Color c;
      if (!ReadColor(value, c)) return fail("\"color\": expected [r, g, b], [r, g, b, a] or \"#RRGGBB\"");
      material->set_color(c);
    } else if (key == "mainTexture") {
      // An explicit null means the same as leaving the key out: no texture.
      if (value.is_null()) continue;
      if (!value.is_string()) return fail("\"mainTexture\": expected a texture resource path");
      std::string why;
      auto texture = Texture::Load(value.get<std::string>(), &why);
      if (!texture) return fail("\"mainTexture\": " + why);
      material->set_mainTexture(std::move(texture));
    } else if (key == "floats") {
      if (!value.is_object()) return fail("\"floats\": expected an object of property names and numbers");
      if (value.size() > kMaxFloatProperties) return fail("\"floats\": more than 64 properties");
      for (auto& [property, number] : value.items()) {
        // The type test must come first, as get<double>() throws on a string. The range is tested
        // as a double because 1e39 would not fit the float read below.
        if (!number.is_number() || !std::isfinite(number.get<double>()) || std::fabs(number.get<double>()) > 3.4e38)
          return fail("\"floats\": \"" + property + "\": expected a number");
        material->SetFloat(property, number.get<float>());
      }
    } else if (key == "renderQueue") {
      // The value -1 is refused, so a file leaves the queue unset by omitting the key.
      if (!value.is_number_integer() || value.get<int64_t>() < 0 || value.get<int64_t>() > 5000)
        return fail("\"renderQueue\": expected an integer from 0 to 5000");
      material->set_renderQueue(static_cast<int>(value.get<int64_t>()));
    } else {
      // A misspelt key such as "colour" is reported instead of being silently ignored.
      return fail("unknown key \"" + key + "\"");
    }
  }
  return material;
}

std::shared_ptr<Material> Material::Load(std::string_view path, std::string* error) {
  auto text = Resources::LoadText(path, error);
  if (!text) return nullptr;
  auto material = Parse(*text, std::string(path) + ".json", error);
  if (material) material->set_name(std::string(path));
  return material;
}

std::shared_ptr<Object> LoadMaterialAsset(std::string_view path, std::string* error) {
  return Material::Load(path, error);
}

}  // namespace tiptoe
