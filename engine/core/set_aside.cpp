#include "engine/core/set_aside.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/core/date_time.h"

namespace tiptoe {
namespace {

// "20261222T231005" from a local date-time.
std::string Stamp(DateTime t) {
  std::string iso = t.ToIso();  // 2026-12-22T23:10:05.1234567
  std::string out;
  for (char c : iso.substr(0, 19))
    if (c != '-' && c != ':') out.push_back(c);
  return out;
}

// Renames without ever replacing an existing file. False with errno set when it did not happen.
bool RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
  // File systems without RENAME_NOREPLACE: a hard link fails when the name is taken.
  if (::link(from.c_str(), to.c_str()) != 0) return false;
  ::unlink(from.c_str());
  return true;
}

}  // namespace

std::optional<std::string> SetFileAside(const std::filesystem::path& file, std::string* error) {
  const std::string base = file.filename().string() + ".broken-" + Stamp(DateTime::Now());
  for (int n = 1; n <= 1000; ++n) {
    std::string name = n == 1 ? base : base + "-" + std::to_string(n);
    if (RenameNoReplace(file, file.parent_path() / name)) return name;
    if (errno != EEXIST) {
      if (error) *error = std::strerror(errno);
      return std::nullopt;
    }
  }
  if (error) *error = "every name " + base + "-n is taken";
  return std::nullopt;
}

}  // namespace tiptoe
