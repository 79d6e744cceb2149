#pragma once
// Writes and reads records as files in the persistent data folder, in the binary object-graph
// encoding or as JSON. Files are replaced atomically. A file that exists but cannot be read back
// is never overwritten by a fresh record: it is moved aside under a new name first.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tiptoe {

// How a record type is encoded; specialised next to each saved record (player_data_codec.h).
// Members: kMaxBytes, EncodeBinary, DecodeBinary, EncodeJson, DecodeJson.
template <class T>
struct SaveCodec;

class SaveSystem {
 public:
  // Selects the encoding of Save and Load. Nothing in the game changes it.
  static inline bool SaveAsBinary = true;

  // persistentDataPath()/fileName.
  static std::filesystem::path FileOf(std::string_view fileName);

  template <class T>
  static bool Save(const T& data, std::string_view fileName) {
    return SaveAsBinary ? SaveBinary(data, fileName) : SaveJson(data, fileName);
  }
  // Nothing when the file does not exist or cannot be decoded (then it has been moved aside).
  template <class T>
  static std::optional<T> Load(std::string_view fileName) {
    return SaveAsBinary ? LoadBinary<T>(fileName) : LoadJson<T>(fileName);
  }

  template <class T>
  static bool SaveBinary(const T& data, std::string_view fileName) {
    return Write(fileName, SaveCodec<T>::EncodeBinary(data));
  }
  template <class T>
  static std::optional<T> LoadBinary(std::string_view fileName) {
    return Read<T>(fileName, &SaveCodec<T>::DecodeBinary);
  }
  template <class T>
  static bool SaveJson(const T& data, std::string_view fileName) {
    return Write(fileName, SaveCodec<T>::EncodeJson(data));
  }
  template <class T>
  static std::optional<T> LoadJson(std::string_view fileName) {
    return Read<T>(fileName, &SaveCodec<T>::DecodeJson);
  }

  // Deletes the file if it exists.
  static void DeleteSave(std::string_view fileName);

 private:
  // False, with an error line, when the file could not be written; the old file is then intact.
  static bool Write(std::string_view fileName, std::string_view bytes);
  // The bytes; nothing when the file is missing (quietly) or unreadable (moved aside).
  static std::optional<std::string> ReadOrSetAside(std::string_view fileName, size_t maxBytes);
  // Renames the file to "<name>.broken-<local time>[-n]" and writes one error line with `reason`.
  static void SetAside(std::string_view fileName, const std::string& reason);

  template <class T, class Decode>
  static std::optional<T> Read(std::string_view fileName, Decode decode) {
    std::optional<std::string> bytes = ReadOrSetAside(fileName, SaveCodec<T>::kMaxBytes);
    if (!bytes) return std::nullopt;
    std::string error;
    std::optional<T> data = decode(*bytes, &error);
    if (!data) SetAside(fileName, error);
    return data;
  }
};

}  // namespace tiptoe
