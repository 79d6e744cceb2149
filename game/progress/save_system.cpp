/*
 * Moves encoded records between memory and files in the persistent data folder. The Save templates
 * in the header encode a record and hand its bytes to Write; the Load templates take bytes from
 * ReadOrSetAside and pass them to a decoder. A failed read and a failed decode both end in
 * SetAside, which frees the original name, so the next save cannot replace the damaged file.
 */
#include "game/progress/save_system.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/core/application.h"
#include "engine/core/atomic_file.h"
#include "engine/core/date_time.h"
#include "engine/core/log.h"

namespace tiptoe {
namespace {

// "20261222T231005" from a local date-time.
std::string Stamp(DateTime t) {
  std::string iso = t.ToIso();  // 2026-12-22T23:10:05.1234567
  std::string out;
  // The first 19 characters end at the seconds, so two files set aside within one second get the
  // same stamp.
  for (char c : iso.substr(0, 19))
    if (c != '-' && c != ':') out.push_back(c);
  return out;
}

// Renames without ever replacing an existing file. False with errno set when it did not happen.
bool RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  // These two errors tell of a kernel or file system without the flag. Others, such as EEXIST for
  // a taken name, go back to SetAside through errno.
  if (errno != EINVAL && errno != ENOSYS) return false;
  // File systems without RENAME_NOREPLACE: a hard link fails when the name is taken.
  if (::link(from.c_str(), to.c_str()) != 0) return false;
  ::unlink(from.c_str());
  return true;
}

}  // namespace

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
  // Looks at the link itself, not its target: a dangling link counts as an existing file, fails to
  // read and is set aside.
  auto status = std::filesystem::symlink_status(file, ec);
  if (ec || status.type() == std::filesystem::file_type::not_found) return std::nullopt;
  std::string error;
  std::optional<std::string> bytes = ReadWholeFile(file, maxBytes, &error);
  if (!bytes) SetAside(fileName, error);
  return bytes;
}

void SaveSystem::SetAside(std::string_view fileName, const std::string& reason) {
  const std::filesystem::path file = FileOf(fileName);
  const std::string base = std::string(fileName) + ".broken-" + Stamp(DateTime::Now());
  // Tries the plain name, then "-2" up to "-1000". Only a taken name is worth another try; any
  // other error would meet the next name too.
  for (int n = 1; n <= 1000; ++n) {
    std::string name = n == 1 ? base : base + "-" + std::to_string(n);
    if (RenameNoReplace(file, file.parent_path() / name)) {
      Log::Error("save file " + std::string(fileName) + " cannot be read (" + reason + "); moved it to " + name +
                 " and starting without it");
      return;
    }
    if (errno != EEXIST) {
      Log::Error("save file " + std::string(fileName) + " cannot be read (" + reason + ") nor moved aside (" +
                 std::strerror(errno) + ")");
      return;
    }
  }
  Log::Error("save file " + std::string(fileName) + " cannot be read (" + reason + ") nor moved aside: every name " +
             base + "-n is taken");
}

void SaveSystem::DeleteSave(std::string_view fileName) {
  std::error_code ec;
  // A missing file is not an error for remove, so ec stays clear and nothing is logged.
  std::filesystem::remove(FileOf(fileName), ec);
  if (ec) Log::Error("cannot delete " + std::string(fileName) + ": " + ec.message());
}

}  // namespace tiptoe
