/*
 * Copies the default texts into PlayerPrefs one entry at a time, skipping keys that are already
 * stored. Entries before a wrong one therefore stay set when the result is false.
 */
#include "app/setup/default_settings.h"

#include "engine/core/json_document.h"
#include "engine/core/resources.h"
#include "engine/core/settings.h"

namespace tiptoe {

bool SeedDefaultSettings(std::string* error) {
  std::string why;
  auto text = Resources::LoadText("Settings/Defaults", &why);
  if (!text) return true;  // no defaults shipped
  std::optional<Json> json = ParseJsonDocument(*text, "Settings/Defaults.json", error);
  if (!json) return false;
  // Needed before the loop, since items() also walks an array, giving its indexes as keys.
  if (!json->is_object()) {
    *error = "Settings/Defaults.json: expected an object of setting names and texts";
    return false;
  }
  for (auto& [key, value] : json->items()) {
    if (!value.is_string()) {
      *error = "Settings/Defaults.json: " + key + ": expected a text";
      return false;
    }
    if (!PlayerPrefs::HasKey(key)) PlayerPrefs::SetString(key, value.get<std::string>());
  }
  return true;
}

}  // namespace tiptoe
