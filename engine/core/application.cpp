#include "engine/core/application.h"

#include <cstdlib>
#include <system_error>

#include "engine/core/settings.h"

namespace tiptoe {
namespace {

struct Paths {
  std::filesystem::path data;
  std::filesystem::path resources;
  std::filesystem::path resolvedResources;  // empty until the folder is found on disk
};

// A function-local static is built on the first call, so the paths are usable even during the
// start-up of other static objects.
Paths& State() {
  static Paths paths;
  return paths;
}

std::filesystem::path DefaultDataPath() {
  // A variable that is set but empty counts as unset.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "tiptoe";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local" / "share" / "tiptoe";
  return std::filesystem::current_path() / "tiptoe-data";
}

std::filesystem::path DefaultResourcesPath() {
  if (const char* env = std::getenv("TIPTOE_RESOURCES"); env && *env) return env;
#ifdef TIPTOE_DEFAULT_RESOURCES
  return TIPTOE_DEFAULT_RESOURCES;
#else
  return std::filesystem::current_path() / "Resources";
#endif
}

}  // namespace

const std::filesystem::path& Application::persistentDataPath() {
  Paths& paths = State();
  if (paths.data.empty()) SetPersistentDataPath(DefaultDataPath());
  return paths.data;
}

void Application::SetPersistentDataPath(const std::filesystem::path& folder) {
  std::error_code ec;
  // The error_code overload reports a failure through `ec` instead of throwing.
  std::filesystem::create_directories(folder, ec);
  Paths& paths = State();
  if (paths.data == folder) return;
  // The settings store lives in the data folder: keep what it holds where it came from, then
  // read the new folder's on next use.
  if (!paths.data.empty()) PlayerPrefs::Save();
  paths.data = folder;
  PlayerPrefs::Reload();
}

const std::filesystem::path& Application::resourcesPath() {
  Paths& paths = State();
  if (paths.resources.empty()) paths.resources = DefaultResourcesPath();
  return paths.resources;
}

void Application::SetResourcesPath(const std::filesystem::path& folder) {
  State().resources = folder;
  State().resolvedResources.clear();
}

std::filesystem::path Application::resolvedResourcesPath() {
  Paths& paths = State();
  if (!paths.resolvedResources.empty()) return paths.resolvedResources;
  std::error_code ec;
  std::filesystem::path resolved = std::filesystem::weakly_canonical(resourcesPath(), ec);
  if (ec) return {};
  // A folder that is not there yet may still appear, behind links that change what it resolves to.
  if (std::filesystem::is_directory(resolved, ec)) paths.resolvedResources = resolved;
  return resolved;
}

}  // namespace tiptoe
