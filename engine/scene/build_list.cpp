/*
 * Reads the list of scenes in the build, checks each entry and hands the result to SceneManager in
 * one step. Names gather in a local vector, so a bad entry returns before SetBuildList is reached.
 */
#include <algorithm>

#include "engine/core/json_document.h"
#include "engine/core/resources.h"
#include "engine/core/scene_manager.h"
#include "engine/scene/scene_files.h"

namespace tiptoe {

bool SceneFiles::LoadBuildList(std::string* error) {
  constexpr std::string_view kName = "Scenes/BuildList";
  const std::string file = std::string(kName) + ".json";
  auto fail = [&](const std::string& what) {
    if (error) *error = SingleLine(file + ": " + what);
    return false;
  };
  std::string why;
  auto text = Resources::LoadText(kName, &why);
  if (!text) return fail(why);
  // The parser's error already starts with the file name, so it skips `fail`, which would add the
  // name again.
  auto doc = ParseJsonDocument(*text, file, error);
  if (!doc) return false;
  if (!doc->is_array() || doc->empty()) return fail("expected a list of scene names [\"Loading\", \"Stage1\", ...]");
  std::vector<std::string> scenes;
  for (size_t i = 0; i < doc->size(); ++i) {
    const Json& entry = (*doc)[i];
    const std::string at = "entry " + std::to_string(i) + ": ";
    if (!entry.is_string() || entry.get<std::string>().empty()) return fail(at + "expected a scene name");
    const std::string scene = entry.get<std::string>();
    // Entries count from 0: in ["A", "B", "A"] the error names entry 2.
    if (std::find(scenes.begin(), scenes.end(), scene) != scenes.end())
      return fail(at + "scene " + QuoteForError(scene) + " is listed twice");
    // Only the presence of the scene file is checked; its content is not parsed here.
    if (!Resources::Find("Scenes/" + scene, {".json"}, &why))
      return fail(at + "scene " + QuoteForError(scene) + ": " + why);
    scenes.push_back(scene);
  }
  SceneManager::SetBuildList(std::move(scenes));
  return true;
}

}  // namespace tiptoe
