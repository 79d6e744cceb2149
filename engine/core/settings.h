#pragma once
// The key-value settings store: texts (and integers kept as texts) under string keys, persisted as
// one JSON object in "settings.json" of the persistent data folder. Loaded on first use; written
// atomically by Save(), which the engine also calls on quit. A file that cannot be read (not JSON,
// a key given twice, not an object) is moved aside as "settings.json.broken-<time>", never
// overwritten, and the store starts empty.
#include <optional>
#include <string>
#include <string_view>

namespace tiptoe {

class PlayerPrefs {
 public:
  static bool HasKey(std::string_view key);
  static std::string GetString(std::string_view key, std::string_view fallback = "");
  static void SetString(std::string_view key, std::string_view value);
  static int GetInt(std::string_view key, int fallback = 0);
  static void SetInt(std::string_view key, int value);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();
  // Writes the store if it changed since the last write. False when the file could not be written.
  static bool Save();
  // Forgets what is in memory so that the next access reads the file again (tests, data-folder changes).
  static void Reload();
};

}  // namespace tiptoe
