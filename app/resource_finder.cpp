/*
 * Gathers the candidate places into a plain struct first and chooses among them second, so the
 * choice itself reads neither the environment nor the build's macros. A place that is not
 * configured stays an empty path and is passed over.
 */
#include "app/resource_finder.h"

#include <algorithm>
#include <cstdlib>
#include <system_error>
#include <vector>

namespace tiptoe {
namespace {

// Uses the overload that does not throw, so a folder that cannot be examined counts as holding
// nothing.
bool HoldsResources(const std::filesystem::path& folder) {
  std::error_code ec;
  return !folder.empty() && std::filesystem::is_regular_file(folder / "Scenes" / "BuildList.json", ec);
}

// True when `path` is `folder` or lies below it (compared as written, after normalising).
bool IsInside(const std::filesystem::path& path, const std::filesystem::path& folder) {
  // An empty folder has no components and would otherwise match as the start of every path.
  if (path.empty() || folder.empty()) return false;
  std::filesystem::path p = path.lexically_normal(), f = folder.lexically_normal();
  if (!f.has_filename()) f = f.parent_path();  // "/build/" as "/build"
  // Compares whole components: /build/app lies inside /build, but /builder/app does not.
  auto [fAt, pAt] = std::mismatch(f.begin(), f.end(), p.begin(), p.end());
  return fAt == f.end();
}

}  // namespace

ResourceSearch DefaultResourceSearch(const char* argv0) {
  ResourceSearch search;
  std::error_code ec;
  // The kernel's answer survives a start through a relative path or a symbolic link.
  search.executable = std::filesystem::read_symlink("/proc/self/exe", ec);
  // Used when the link cannot be read.
  if (ec && argv0 && *argv0) search.executable = std::filesystem::absolute(argv0, ec);
  if (const char* env = std::getenv("TIPTOE_RESOURCES"); env && *env) search.environment = env;
#ifdef TIPTOE_INSTALLED_DATA
  search.installedData = TIPTOE_INSTALLED_DATA;
#endif
#ifdef TIPTOE_BUILD_TREE
  search.buildTree = TIPTOE_BUILD_TREE;
#endif
#ifdef TIPTOE_SOURCE_RESOURCES
  search.sourceResources = TIPTOE_SOURCE_RESOURCES;
#endif
  return search;
}

std::optional<std::filesystem::path> FindResources(const ResourceSearch& search, std::string* error) {
  std::vector<std::string> looked;
  auto tryFolder = [&](const std::filesystem::path& folder, const std::string& why) {
    // Noted before the test, so that a failed search can name this place too.
    looked.push_back(folder.string() + " (" + why + ")");
    return HoldsResources(folder);
  };
  if (!search.environment.empty()) {
    // An explicit choice that does not hold resources is a mistake to report, not to route around.
    if (tryFolder(search.environment, "TIPTOE_RESOURCES")) return std::filesystem::path(search.environment);
    if (error) *error = "TIPTOE_RESOURCES names " + search.environment + ", which holds no Scenes/BuildList.json";
    return std::nullopt;
  }
  if (!search.executable.empty() && !search.installedData.empty()) {
    // An executable /opt/bin/tiptoe with ../share/tiptoe gives /opt/share/tiptoe.
    std::filesystem::path installed = (search.executable.parent_path() / search.installedData).lexically_normal();
    if (tryFolder(installed, "installed data")) return installed;
  }
  // The order matters: outside the build tree the source folder is neither looked at nor named in
  // the error.
  if (IsInside(search.executable, search.buildTree) && tryFolder(search.sourceResources, "source tree"))
    return search.sourceResources;
  if (error) {
    *error = "no resource folder found";
    for (size_t i = 0; i < looked.size(); ++i) *error += (i ? ", " : "; looked in ") + looked[i];
    *error += "; give one with --resources DIR";
  }
  return std::nullopt;
}

}  // namespace tiptoe
