/*
 * Keeps the layer names, collision masks, gravity and trigger default, and reads them from JSON
 * text. Project() fills one process-wide slot on first use through LoadProjectSettings, which
 * loads the text and hands it to Parse; SetProject fills the slot directly and ReloadProject
 * empties it. Parse works on a fresh object and hands it over once the whole text has passed, so a
 * failed read leaves the defaults standing. The LayerMask functions look names up in the same
 * slot, so calling one of them can be what triggers the load.
 */
#include "engine/physics/physics_settings.h"

#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"

namespace tiptoe {

PhysicsSettings::PhysicsSettings() {
  layerNames[0] = "Default";
  layerNames[1] = "TransparentFX";
  layerNames[2] = "Ignore Raycast";
  layerNames[4] = "Water";
  layerNames[5] = "UI";
  // All 32 bits set in all 32 rows: every pair collides until SetLayersCollide clears it.
  collisionMasks.fill(0xFFFFFFFFu);
}

void PhysicsSettings::SetLayersCollide(int a, int b, bool collide) {
  if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) return;
  auto ua = static_cast<size_t>(a), ub = static_cast<size_t>(b);
  // Both rows change together to keep the matrix symmetric. For a = 0 and b = 4, bit 4 of row 0
  // and bit 0 of row 4 change; for a == b both lines touch the same bit.
  if (collide) {
    collisionMasks[ua] |= 1u << b;
    collisionMasks[ub] |= 1u << a;
  } else {
    collisionMasks[ua] &= ~(1u << b);
    collisionMasks[ub] &= ~(1u << a);
  }
}

int PhysicsSettings::NameToLayer(std::string_view name) const {
  // Unnamed layers are stored as empty strings, so without this test an empty name would match the
  // first of them.
  if (name.empty()) return -1;
  for (int i = 0; i < kLayerCount; ++i)
    if (layerNames[static_cast<size_t>(i)] == name) return i;
  return -1;
}

std::string PhysicsSettings::LayerToName(int layer) const {
  if (layer < 0 || layer >= kLayerCount) return {};
  return layerNames[static_cast<size_t>(layer)];
}

bool PhysicsSettings::Parse(std::string_view text, PhysicsSettings& out, std::string* error) {
  auto fail = [error](std::string why) {
    if (error) *error = std::move(why);
    return false;
  };
  // With exceptions turned off, bad JSON comes back as a discarded value, tested on the next line.
  nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded()) return fail("not valid JSON");
  if (!doc.is_object()) return fail("expected an object with \"layers\"");
  // An unknown key is an error, so a misspelled setting is reported instead of quietly ignored.
  for (auto it = doc.begin(); it != doc.end(); ++it)
    if (it.key() != "layers" && it.key() != "ignoreCollisions" && it.key() != "gravity" &&
        it.key() != "queriesHitTriggers")
      return fail("unknown setting \"" + it.key() + "\"");

  PhysicsSettings s;
  // The constructor put the built-in names in; they are cleared so that the layers are exactly
  // those in the text.
  s.layerNames.fill(std::string());
  auto layers = doc.find("layers");
  if (layers == doc.end() || !layers->is_array()) return fail("\"layers\" must be an array of layer names");
  if (layers->size() > static_cast<size_t>(kLayerCount))
    return fail("\"layers\" has " + std::to_string(layers->size()) + " entries; there are 32 layers");
  for (size_t i = 0; i < layers->size(); ++i) {
    const auto& name = (*layers)[i];
    if (!name.is_string()) return fail("layer " + std::to_string(i) + ": expected a name (a string)");
    std::string n = name.get<std::string>();
    if (n.size() > 64) return fail("layer " + std::to_string(i) + ": name longer than 64 characters");
    // Searches the names stored so far. Empty names may repeat, since they mark unnamed layers.
    if (!n.empty() && s.NameToLayer(n) >= 0) return fail("layer name \"" + n + "\" is used twice");
    s.layerNames[i] = std::move(n);
  }

  if (auto ignores = doc.find("ignoreCollisions"); ignores != doc.end()) {
    if (!ignores->is_array()) return fail("\"ignoreCollisions\" must be an array of [layer, layer] pairs");
    for (size_t i = 0; i < ignores->size(); ++i) {
      const auto& pair = (*ignores)[i];
      std::string where = "ignoreCollisions[" + std::to_string(i) + "]";
      if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() || !pair[1].is_string())
        return fail(where + ": expected a pair of layer names");
      // Names are resolved against the layers read above, so "layers" has to be handled first,
      // wherever it stands in the text.
      int a = s.NameToLayer(pair[0].get<std::string>());
      int b = s.NameToLayer(pair[1].get<std::string>());
      if (a < 0) return fail(where + ": \"" + pair[0].get<std::string>() + "\" is not a layer");
      if (b < 0) return fail(where + ": \"" + pair[1].get<std::string>() + "\" is not a layer");
      s.SetLayersCollide(a, b, false);
    }
  }

  if (auto g = doc.find("gravity"); g != doc.end()) {
    if (!g->is_array() || g->size() != 3) return fail("\"gravity\" must be [x, y, z]");
    float v[3];
    for (size_t i = 0; i < 3; ++i) {
      if (!(*g)[i].is_number()) return fail("\"gravity\" must be [x, y, z]");
      double d = (*g)[i].get<double>();
      // Checked as a double before narrowing, so infinities and components beyond 10000 in size
      // never reach the float.
      if (!std::isfinite(d) || std::fabs(d) > 1e4) return fail("\"gravity\" is out of range");
      v[i] = static_cast<float>(d);
    }
    s.gravity = {v[0], v[1], v[2]};
  }

  if (auto q = doc.find("queriesHitTriggers"); q != doc.end()) {
    if (!q->is_boolean()) return fail("\"queriesHitTriggers\" must be true or false");
    s.queriesHitTriggers = q->get<bool>();
  }
  // The one place where out is written; each failure returns before it.
  out = std::move(s);
  return true;
}

namespace {
std::unique_ptr<PhysicsSettings>& ProjectSlot() {
  static std::unique_ptr<PhysicsSettings> slot;
  return slot;
}

PhysicsSettings LoadProjectSettings() {
  PhysicsSettings settings;
  const std::string file =
      (Application::resourcesPath() / (std::string(PhysicsSettings::kResourceName) + ".json")).string();
  std::string error;
  std::optional<std::string> text = Resources::LoadText(PhysicsSettings::kResourceName, &error);
  if (!text) {
    Log::Error("physics settings " + file + ": " + error + "; using the default layers, all colliding");
    return settings;
  }
  // Parse leaves settings alone when it fails, so the constructor's defaults are what gets
  // returned.
  if (!PhysicsSettings::Parse(*text, settings, &error))
    Log::Error("physics settings " + file + ": " + error + "; using the default layers, all colliding");
  return settings;
}
}  // namespace

const PhysicsSettings& PhysicsSettings::Project() {
  auto& slot = ProjectSlot();
  // The returned reference stays valid until SetProject or ReloadProject replaces the slot's
  // object, so it should not be kept across those calls.
  if (!slot) slot = std::make_unique<PhysicsSettings>(LoadProjectSettings());
  return *slot;
}

void PhysicsSettings::SetProject(const PhysicsSettings& settings) {
  ProjectSlot() = std::make_unique<PhysicsSettings>(settings);
}

void PhysicsSettings::ReloadProject() { ProjectSlot().reset(); }

int LayerMask::NameToLayer(std::string_view name) { return PhysicsSettings::Project().NameToLayer(name); }

std::string LayerMask::LayerToName(int layer) { return PhysicsSettings::Project().LayerToName(layer); }

// Each name gives bit 1 << layer. With the built-in names, {"Default", "UI"} gives 1 | 32 = 33,
// and an empty list gives 0.
int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  uint32_t mask = 0;
  for (std::string_view n : names) {
    int layer = NameToLayer(n);
    if (layer >= 0) mask |= 1u << layer;
  }
  return static_cast<int>(mask);
}

}  // namespace tiptoe
