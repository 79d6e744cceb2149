/*
 * Keeps the settings in one in-memory map that the accessors reach through Loaded(), which reads
 * the file on the first call. Setters and deletions alter only the map and raise a changed flag;
 * Save() writes the whole map back when that flag is set. An unusable file is moved aside during
 * loading, and the store then starts empty.
 */
#include "engine/core/settings.h"

#include <charconv>
#include <map>

#include "engine/core/application.h"
#include "engine/core/atomic_file.h"
#include "engine/core/json_document.h"
#include "engine/core/log.h"
#include "engine/core/set_aside.h"

namespace tiptoe {
namespace {

constexpr size_t kMaxSettingsBytes = 4u << 20;

struct Store {
  bool loaded = false;
  bool changed = false;
  // The transparent comparator lets find and count take a string_view without building a string.
  std::map<std::string, std::string, std::less<>> values;
};

Store& State() {
  static Store store;
  return store;
}

std::filesystem::path File() { return Application::persistentDataPath() / "settings.json"; }

// A settings file that cannot be used is kept aside, as a save file is, before the next Save()
// writes a fresh one over the name.
void SetAside(const std::string& reason) {
  std::string why;
  if (auto name = SetFileAside(File(), &why))
    Log::Error("settings: " + File().string() + " cannot be read (" + reason + "); moved it to " + *name +
               " and starting with empty settings");
  else
    Log::Error("settings: " + File().string() + " cannot be read (" + reason + ") nor moved aside (" + why + ")");
}

Store& Loaded() {
  Store& store = State();
  if (store.loaded) return store;
  // Set before reading, so a missing or unusable file is dealt with once and later calls use the
  // empty store until Reload().
  store.loaded = true;
  std::error_code ec;
  // Looks at the name itself without following links, so a dangling link counts as present and
  // goes on to the read.
  auto status = std::filesystem::symlink_status(File(), ec);
  if (ec || status.type() == std::filesystem::file_type::not_found) return store;
  std::string error;
  auto text = ReadWholeFile(File(), kMaxSettingsBytes, &error);
  if (!text) {
    SetAside(error);
    return store;
  }
  std::optional<Json> json = ParseJsonDocument(*text, "", &error);
  if (!json) {
    SetAside(error);
    return store;
  }
  if (!json->is_object()) {
    SetAside("not a JSON object");
    return store;
  }
  for (auto& [key, value] : json->items()) {
    // Integers are stored as texts: "5" in quotes is loaded, a bare 5 is skipped.
    if (value.is_string()) store.values[key] = value.get<std::string>();
  }
  return store;
}

}  // namespace

bool PlayerPrefs::HasKey(std::string_view key) { return Loaded().values.count(key) > 0; }

std::string PlayerPrefs::GetString(std::string_view key, std::string_view fallback) {
  auto& values = Loaded().values;
  auto it = values.find(key);
  return it == values.end() ? std::string(fallback) : it->second;
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
  Store& store = Loaded();
  auto [it, inserted] = store.values.try_emplace(std::string(key), value);
  // Storing an equal value again leaves the flag alone, which spares Save() a write; a new key
  // counts as a change even when its text is empty.
  if (!inserted && it->second == value) return;
  it->second = value;
  store.changed = true;
}

int PlayerPrefs::GetInt(std::string_view key, int fallback) {
  auto& values = Loaded().values;
  auto it = values.find(key);
  if (it == values.end()) return fallback;
  int value = fallback;
  const std::string& s = it->second;
  auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  // The whole text must be a number that fits an int: "12" gives 12, while "12px", " 12" and
  // "99999999999" give the fallback.
  return ec == std::errc() && ptr == s.data() + s.size() ? value : fallback;
}

void PlayerPrefs::SetInt(std::string_view key, int value) { SetString(key, std::to_string(value)); }

void PlayerPrefs::DeleteKey(std::string_view key) {
  Store& store = Loaded();
  auto it = store.values.find(key);
  if (it == store.values.end()) return;
  store.values.erase(it);
  store.changed = true;
}

void PlayerPrefs::DeleteAll() {
  Store& store = Loaded();
  if (store.values.empty()) return;
  store.values.clear();
  store.changed = true;
}

bool PlayerPrefs::Save() {
  Store& store = Loaded();
  if (!store.changed) return true;
  nlohmann::json json = nlohmann::json::object();
  for (auto& [key, value] : store.values) json[key] = value;
  std::string error;
  if (!WriteFileAtomically(File(), json.dump(2) + "\n", &error)) {
    Log::Error("settings: " + error);
    return false;
  }
  // Cleared only after a successful write, so a failed save is tried again by the next Save().
  store.changed = false;
  return true;
}

// Unsaved changes are dropped along with the loaded flag.
void PlayerPrefs::Reload() { State() = Store{}; }

}  // namespace tiptoe
