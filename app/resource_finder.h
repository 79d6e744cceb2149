#pragma once
// Where the game's resources are when --resources is not given. In order:
//   1. $TIPTOE_RESOURCES (tests and developers point it anywhere);
//   2. the installed data folder, found relative to the executable (<prefix>/bin/tiptoe reads
//      <prefix>/share/tiptoe), so that an install moved to another prefix still runs;
//   3. the source tree's Resources/, but only for an executable that still sits in the build tree
//      it was built in: an installed or copied game never reads a developer's checkout.
// A folder counts when it holds Scenes/BuildList.json.
#include <filesystem>
#include <optional>
#include <string>

namespace tiptoe {

struct ResourceSearch {
  std::filesystem::path executable;       // this program, absolute
  std::string environment;                // $TIPTOE_RESOURCES, empty when unset
  std::filesystem::path installedData;    // the data folder relative to the executable's folder
  std::filesystem::path buildTree;        // where the executable was built
  std::filesystem::path sourceResources;  // the checkout's Resources/
};

// The search this executable was built with: its own path, the environment and the build's paths.
ResourceSearch DefaultResourceSearch(const char* argv0);

// The resource folder, or none with every place looked at in `error`.
std::optional<std::filesystem::path> FindResources(const ResourceSearch& search, std::string* error);

}  // namespace tiptoe
