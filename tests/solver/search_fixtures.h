#pragma once
// Shipped scenes read and changed for the solver's tests: a copy of the shipped resources (the game
// refuses links that lead out of its folder) with some scenes replaced.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/core/application.h"
#include "engine/core/temporary_folder.h"

namespace tiptoe {

// The sanitizers slow the simulation tenfold; the searches of whole shipped levels run in the
// optimised test build, the small levels everywhere.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kSlowBuild = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kSlowBuild = true;
#else
inline constexpr bool kSlowBuild = false;
#endif
#else
inline constexpr bool kSlowBuild = false;
#endif

inline const std::filesystem::path kResources = TIPTOE_RESOURCES_DIR;

inline nlohmann::ordered_json ReadScene(const std::string& name) {
  std::ifstream in(kResources / "Scenes" / (name + ".json"));
  return nlohmann::ordered_json::parse(in);
}

class MutatedResources {
 public:
  explicit MutatedResources(const std::map<std::string, nlohmann::ordered_json>& scenes) {
    namespace fs = std::filesystem;
    std::string error;
    folder_.emplace(std::move(*TemporaryFolder::Make("tiptoe-solver-test", &error)));
    fs::copy(kResources, folder_->path(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    for (const auto& [name, scene] : scenes)
      std::ofstream(folder_->path() / "Scenes" / (name + ".json")) << scene.dump(2);
    Application::SetResourcesPath(folder_->path());
  }
  ~MutatedResources() { Application::SetResourcesPath(kResources); }

 private:
  std::optional<TemporaryFolder> folder_;
};

inline nlohmann::ordered_json* FindPrefab(nlohmann::ordered_json& scene, const std::string& prefab) {
  for (nlohmann::ordered_json& o : scene["objects"])
    if (o.value("prefab", "") == prefab) return &o;
  return nullptr;
}

inline void RemovePrefab(nlohmann::ordered_json& scene, const std::string& prefab) {
  auto& objects = scene["objects"];
  objects.erase(std::remove_if(objects.begin(), objects.end(),
                               [&](const nlohmann::ordered_json& o) { return o.value("prefab", "") == prefab; }),
                objects.end());
}

}  // namespace tiptoe
