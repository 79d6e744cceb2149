#pragma once
// The build list and scene loading. Index 0 of the build list is "Loading"; the level scenes follow.
// A load replaces the current scene at the end of the frame in which it was asked for.
#include <string>
#include <string_view>
#include <vector>

namespace tiptoe {

class Scene;

class SceneManager {
 public:
  // Number of scenes in the build list.
  static int sceneCountInBuildSettings();
  // Name of the active (most recently loaded) scene; empty before the first load.
  static std::string GetActiveSceneName();
  // Asks for `name` to replace the current scene at the end of this frame. Unknown names are an
  // error line and change nothing.
  static void LoadScene(std::string_view name);

  // Set by the executable (from Resources/Scenes/BuildList.json) and by tests.
  static void SetBuildList(std::vector<std::string> scenes);
  static const std::vector<std::string>& BuildList();
};

}  // namespace tiptoe
