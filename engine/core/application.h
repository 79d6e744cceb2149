#pragma once
// Process-wide facts about the running game: where persistent data lives, where the resources are.
// The executable sets them once from the command line before the first scene loads.
#include <filesystem>

namespace tiptoe {

class Application {
 public:
  // $XDG_DATA_HOME/tiptoe, else ~/.local/share/tiptoe, unless overridden. Created on first use.
  static const std::filesystem::path& persistentDataPath();
  static void SetPersistentDataPath(const std::filesystem::path& folder);

  // The resource folder (Resources/ of the project unless overridden by --resources, or by the
  // TIPTOE_RESOURCES environment variable that the tests set).
  static const std::filesystem::path& resourcesPath();
  static void SetResourcesPath(const std::filesystem::path& folder);
  // The resource folder with its links followed, worked out once the folder exists (every
  // resource read checks that it stays inside); empty when it cannot be resolved.
  static std::filesystem::path resolvedResourcesPath();
};

}  // namespace tiptoe
