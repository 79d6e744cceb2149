/*
 * Does the file work behind the header's Save and Load templates. Encoded bytes leave through
 * Write; on the way back ReadOrSetAside hands the raw bytes to the template, which decodes them
 * and calls SetAside itself if that fails.
 */
#include "game/progress/save_system.h"

#include "engine/core/application.h"
#include "engine/core/atomic_file.h"
#include "engine/core/log.h"
#include "engine/core/set_aside.h"

namespace tiptoe {

std::filesystem::path SaveSystem::FileOf(std::string_view fileName) {
  return Application::persistentDataPath() / std::filesystem::path(std::string(fileName));
}

bool SaveSystem::Write(std::string_view fileName, std::string_view bytes) {
  std::string error;
  if (WriteFileAtomically(FileOf(fileName), bytes, &error)) return true;
  Log::Error("cannot save " + std::string(fileName) + ": " + error);
  return false;
}

std::optional<std::string> SaveSystem::ReadOrSetAside(std::string_view fileName, size_t maxBytes) {
  const std::filesystem::path file = FileOf(fileName);
  std::error_code ec;
  // symlink_status looks at the entry itself, so a link whose target is gone still counts as
  // present and goes on to the read instead of passing for a missing file.
  auto status = std::filesystem::symlink_status(file, ec);
  if (ec || status.type() == std::filesystem::file_type::not_found) return std::nullopt;
  std::string error;
  std::optional<std::string> bytes = ReadWholeFile(file, maxBytes, &error);
  if (!bytes) SetAside(fileName, error);
  return bytes;
}

void SaveSystem::SetAside(std::string_view fileName, const std::string& reason) {
  std::string why;
  if (auto name = SetFileAside(FileOf(fileName), &why))
    Log::Error("save file " + std::string(fileName) + " cannot be read (" + reason + "); moved it to " + *name +
               " and starting without it");
  else
    Log::Error("save file " + std::string(fileName) + " cannot be read (" + reason + ") nor moved aside (" + why + ")");
}

void SaveSystem::DeleteSave(std::string_view fileName) {
  std::error_code ec;
  // Removing a file that does not exist sets no error code, so deleting twice is harmless and
  // writes no error line.
  std::filesystem::remove(FileOf(fileName), ec);
  if (ec) Log::Error("cannot delete " + std::string(fileName) + ": " + ec.message());
}

}  // namespace tiptoe
