/*
 * Writes and reads whole files with POSIX and C stdio calls, reporting failure by return value and
 * an optional message. A write goes through mkstemp, write, fsync, close and rename in that order,
 * and the target name is not touched before the rename. A read gathers blocks until the end of the
 * file or the size limit.
 */
#include "engine/core/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace tiptoe {
namespace {

std::string Reason(const std::string& what, const std::filesystem::path& file) {
  return what + " " + file.string() + ": " + std::strerror(errno);
}

}  // namespace

bool WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes, std::string* error) {
  std::filesystem::path temp = file;
  temp += ".tmp-XXXXXX";
  // mkstemp replaces the X's in place, so it needs a writable string; afterwards `pattern` holds
  // the real name that rename and unlink use.
  std::string pattern = temp.string();
  int fd = ::mkstemp(pattern.data());
  if (fd < 0) {
    if (error) *error = Reason("cannot create temporary file for", file);
    return false;
  }
  const char* data = bytes.data();
  size_t left = bytes.size();
  bool ok = true;
  // write may take only part of the data: if 4096 of 10000 bytes go out, the next round starts
  // 4096 further on with 5904 left. Empty input skips the loop and gives an empty file.
  while (left > 0) {
    ssize_t n = ::write(fd, data, left);
    if (n < 0) {
      // A signal interrupted the call before anything was written, so the same bytes are tried
      // again.
      if (errno == EINTR) continue;
      ok = false;
      break;
    }
    data += n;
    left -= static_cast<size_t>(n);
  }
  // The data must reach the disk before the rename, or a crash could leave the target name on
  // incomplete content.
  if (ok && ::fsync(fd) != 0) ok = false;
  // mkstemp creates the file readable by its owner alone; this lets others read it too.
  if (ok) ::fchmod(fd, 0644);
  if (::close(fd) != 0) ok = false;
  if (!ok) {
    if (error) *error = Reason("cannot write", file);
    ::unlink(pattern.c_str());
    return false;
  }
  if (::rename(pattern.c_str(), file.c_str()) != 0) {
    // The message is built before unlink, which could overwrite errno.
    if (error) *error = Reason("cannot replace", file);
    ::unlink(pattern.c_str());
    return false;
  }
  // Make the rename itself durable.
  int dir = ::open(file.parent_path().empty() ? "." : file.parent_path().c_str(), O_RDONLY | O_DIRECTORY);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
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
    // Checked before appending, so the buffer never grows past the limit; a file of exactly
    // `maxBytes` is accepted.
    if (bytes.size() + n > maxBytes) {
      std::fclose(f);
      if (error) *error = file.string() + " is larger than " + std::to_string(maxBytes) + " bytes";
      return std::nullopt;
    }
    bytes.append(buffer, n);
  }
  // fread returns 0 both at the end and on an error. The stream has to be asked which it was
  // before it is closed.
  bool failed = std::ferror(f) != 0;
  std::fclose(f);
  if (failed) {
    if (error) *error = Reason("cannot read", file);
    return std::nullopt;
  }
  return bytes;
}

}  // namespace tiptoe
