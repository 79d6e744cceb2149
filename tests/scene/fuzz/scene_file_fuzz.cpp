// Loads arbitrary bytes as a scene file (prefab instances and templates come from the test
// fixtures). A refused file must leave nothing behind and give one error line; a loaded one must
// wake, run a frame, and load again from its own dump into the same scene.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/core/application.h"
#include "engine/scene/scene_files.h"
#include "tests/scene/json_difference.h"
#include "tests/scene/test_components.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = [] {
    tiptoe::testing::RegisterTestTypes();
    tiptoe::Application::SetResourcesPath(std::string(TIPTOE_DATA_FIXTURES) + "/Resources");
    return true;
  }();
  (void)ready;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  tiptoe::World world;
  std::vector<tiptoe::GameObject*> roots;
  std::string error;
  if (!tiptoe::SceneFiles::LoadSceneText(world, "Fuzz.json", text, roots, &error)) {
    if (error.empty() || error.find('\n') != std::string::npos) std::abort();
    if (!world.RootObjects().empty()) std::abort();
    return 0;
  }
  world.AwakeLoaded(roots);
  world.Tick(1.0f / 60.0f);
  const tiptoe::Json first = tiptoe::SceneFiles::DumpScene(world);
  const std::string dump = first.dump();
  tiptoe::World again;
  std::vector<tiptoe::GameObject*> reloaded;
  if (!tiptoe::SceneFiles::LoadSceneText(again, "Dump.json", dump, reloaded, &error)) {
    std::fprintf(stderr, "the dump of a loaded scene does not load: %s\n%s\n", error.c_str(), dump.c_str());
    std::abort();
  }
  const std::string difference = tiptoe::testing::JsonDifference(first, tiptoe::SceneFiles::DumpScene(again));
  if (!difference.empty()) {
    std::fprintf(stderr, "the reloaded dump differs at %s\n%s\n", difference.c_str(), dump.c_str());
    std::abort();
  }
  return 0;
}
