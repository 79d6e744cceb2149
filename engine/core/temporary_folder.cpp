/*
 * Creates a uniquely named folder and deletes it with its contents when the owning object is
 * destroyed.
 */
#include "engine/core/temporary_folder.h"

#include <stdlib.h>

#include <cerrno>
#include <cstring>

namespace tiptoe {

std::optional<TemporaryFolder> TemporaryFolder::Make(std::string_view prefix, std::string* error) {
  std::error_code ec;
  std::filesystem::path base = std::filesystem::temp_directory_path(ec);
  if (ec) base = "/tmp";
  std::string pattern = (base / (std::string(prefix) + "-XXXXXX")).string();
  // mkdtemp writes the chosen name over the X's in place, so pattern then holds the real path.
  if (!::mkdtemp(pattern.data())) {
    if (error) *error = "cannot make a temporary folder in " + base.string() + ": " + std::strerror(errno);
    return std::nullopt;
  }
  return TemporaryFolder(pattern);
}

TemporaryFolder::~TemporaryFolder() {
  // A moved-from object has an empty path and deletes nothing.
  if (path_.empty()) return;
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

}  // namespace tiptoe
