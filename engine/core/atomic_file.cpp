/*
 * Replaces files whole through a locked temporary, clears out temporaries that dead writers left,
 * and reads files up to a size limit. Writer and cleaner share no state in memory. They cooperate
 * through the file system: the temporary's name pattern, its age and an flock on it. Failures come
 * back as a return value, with a message in `error` if the caller passed one.
 */
#include "engine/core/atomic_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace tiptoe {
namespace {

// Reads errno, so it has to run before another call that may change it.
std::string Reason(const std::string& what, const std::filesystem::path& file) {
  return what + " " + file.string() + ": " + std::strerror(errno);
}

}  // namespace

bool WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes, std::string* error) {
  std::filesystem::path temp = file;
  temp += ".tmp-XXXXXX";
  // mkstemp overwrites the six X characters in place, so it needs a writable buffer; afterwards
  // `pattern` holds the real name used for the rename or the unlink.
  std::string pattern = temp.string();
  int fd = ::mkstemp(pattern.data());
  if (fd < 0) {
    if (error) *error = Reason("cannot create temporary file for", file);
    return false;
  }
  // Held until the file is renamed or closed: a start-up clearing stale temporaries leaves it be.
  ::flock(fd, LOCK_EX);
  const char* data = bytes.data();
  size_t left = bytes.size();
  bool ok = true;
  // write may accept fewer bytes than asked, so the loop advances by what was taken. An
  // interrupted call is repeated; empty input skips the loop and yields an empty file.
  while (left > 0) {
    ssize_t n = ::write(fd, data, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      ok = false;
      break;
    }
    data += n;
    left -= static_cast<size_t>(n);
  }
  // The data must reach the disk before the rename, or a crash could leave the target's name on
  // incomplete content.
  if (ok && ::fsync(fd) != 0) ok = false;
  // mkstemp creates the file readable by its owner only; this gives the result ordinary
  // permissions.
  if (ok) ::fchmod(fd, 0644);
  if (::close(fd) != 0) ok = false;
  if (!ok) {
    if (error) *error = Reason("cannot write", file);
    ::unlink(pattern.c_str());
    return false;
  }
  if (::rename(pattern.c_str(), file.c_str()) != 0) {
    if (error) *error = Reason("cannot replace", file);
    ::unlink(pattern.c_str());
    return false;
  }
  // Make the rename itself durable.
  int dir = ::open(file.parent_path().empty() ? "." : file.parent_path().c_str(), O_RDONLY | O_DIRECTORY);
  // Best effort: the new content is already in place, so a folder that cannot be opened or synced
  // does not turn the result into a failure.
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}

namespace {

// Must match the suffix that WriteFileAtomically appends, or stale files are no longer recognised.
constexpr std::string_view kTemporaryMark = ".tmp-";

// "<name>.tmp-" followed by the six characters mkstemp fills in.
bool IsTemporaryName(std::string_view name) {
  constexpr size_t kRandomPart = 6;
  if (name.size() <= kTemporaryMark.size() + kRandomPart) return false;
  // For "a.tmp-AbC123", 12 characters long, the mark starts at 12 - 6 - 5 = 1. The length check
  // above demands at least one character before it.
  const size_t mark = name.size() - kRandomPart - kTemporaryMark.size();
  if (name.substr(mark, kTemporaryMark.size()) != kTemporaryMark) return false;
  for (char c : name.substr(name.size() - kRandomPart))
    if (!std::isalnum(static_cast<unsigned char>(c))) return false;
  return true;
}

}  // namespace

std::vector<std::string> RemoveStaleTemporaries(const std::filesystem::path& folder, std::chrono::seconds minAge) {
  std::vector<std::string> removed;
  std::error_code ec;
  const auto now = std::filesystem::file_time_type::clock::now();
  for (auto it = std::filesystem::directory_iterator(folder, ec); !ec && it != std::filesystem::directory_iterator();
       it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (!IsTemporaryName(name)) continue;
    // Kept apart from `ec`, so that trouble with one entry skips that entry instead of ending the
    // scan.
    std::error_code entryError;
    // is_regular_file follows links, hence the separate test for a link.
    if (!it->is_regular_file(entryError) || it->is_symlink(entryError)) continue;
    // The age covers the moment between a writer creating its file and locking it.
    auto written = it->last_write_time(entryError);
    if (entryError || now - written < minAge) continue;
    int fd = ::open(it->path().c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat opened {};
    struct stat named {};
    // Locked by us, and still the file of that name: nobody can be writing it.
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &opened) == 0 && ::lstat(it->path().c_str(), &named) == 0 &&
        opened.st_ino == named.st_ino && opened.st_dev == named.st_dev && ::unlink(it->path().c_str()) == 0)
      removed.push_back(name);
    ::close(fd);
  }
  // Directory order is unspecified; sorting makes the result repeatable.
  std::sort(removed.begin(), removed.end());
  return removed;
}

std::optional<std::string> ReadWholeFile(const std::filesystem::path& file, size_t maxBytes, std::string* error) {
  FILE* f = std::fopen(file.c_str(), "rb");
  if (!f) {
    if (error) *error = Reason("cannot open", file);
    return std::nullopt;
  }
  std::string bytes;
  char buffer[65536];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) {
    // Checked before appending, so `bytes` never exceeds the limit; a file of exactly `maxBytes`
    // is accepted.
    if (bytes.size() + n > maxBytes) {
      std::fclose(f);
      if (error) *error = file.string() + " is larger than " + std::to_string(maxBytes) + " bytes";
      return std::nullopt;
    }
    bytes.append(buffer, n);
  }
  bool failed = std::ferror(f) != 0;
  std::fclose(f);
  if (failed) {
    if (error) *error = Reason("cannot read", file);
    return std::nullopt;
  }
  return bytes;
}

}  // namespace tiptoe
