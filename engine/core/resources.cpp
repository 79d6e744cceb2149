/*
 * Turns a resource name into a file below the resource folder, checking it twice. The name's text
 * is tested before the disk is touched, then each candidate file that exists is resolved through
 * its links and compared with the resolved root. LoadText builds on Find and adds the size limit.
 */
#include "engine/core/resources.h"

#include "engine/core/application.h"
#include "engine/core/atomic_file.h"

namespace tiptoe {
namespace {

// True when `name` is a plain relative path of ordinary components.
bool IsPlainName(std::string_view name) {
  if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos ||
      name.find('\0') != std::string_view::npos)
    return false;
  // "Data/../x" fails on its ".." part, and "Data/" fails because a trailing slash yields an empty
  // last part.
  for (const auto& part : std::filesystem::path(name)) {
    const std::string s = part.string();
    if (s.empty() || s == "." || s == "..") return false;
  }
  return true;
}

bool IsInside(const std::filesystem::path& file) {
  const std::filesystem::path realRoot = Application::resolvedResourcesPath();
  if (realRoot.empty()) return false;
  std::error_code ec;
  auto realFile = std::filesystem::weakly_canonical(file, ec);
  if (ec) return false;
  // Compares whole path components, not characters, so with root /a/res the file /a/res2/x is
  // outside.
  auto r = realRoot.begin();
  auto f = realFile.begin();
  for (; r != realRoot.end(); ++r, ++f) {
    if (f == realFile.end() || *r != *f) return false;
  }
  return true;
}

}  // namespace

std::optional<std::filesystem::path> Resources::Find(std::string_view name,
                                                     std::initializer_list<std::string_view> extensions,
                                                     std::string* error) {
  if (!IsPlainName(name)) {
    if (error) *error = "resource name \"" + std::string(name) + "\" leaves the resource folder";
    return std::nullopt;
  }
  const std::filesystem::path& root = Application::resourcesPath();
  for (std::string_view ext : extensions) {
    // The extension is appended, not substituted, so "img.v2" becomes "img.v2.png".
    std::filesystem::path file = root / std::filesystem::path(std::string(name) + std::string(ext));
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) continue;
    // A file that resolves outside ends the search; later extensions are not tried.
    if (!IsInside(file)) {
      if (error) *error = "resource \"" + std::string(name) + "\" leaves the resource folder";
      return std::nullopt;
    }
    return file;
  }
  if (error) *error = "no resource \"" + std::string(name) + "\" in " + root.string();
  return std::nullopt;
}

std::optional<std::string> Resources::LoadText(std::string_view name, std::string* error) {
  auto file = Find(name, {".json"}, error);
  if (!file) return std::nullopt;
  return ReadWholeFile(*file, kMaxFileBytes, error);
}

}  // namespace tiptoe
