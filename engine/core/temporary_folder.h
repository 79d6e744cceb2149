#pragma once
// A new, empty folder below the system's temporary folder, removed with everything in it when the
// object goes.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace tiptoe {

class TemporaryFolder {
 public:
  // "<tmp>/<prefix>-XXXXXX", or nothing with the reason in `error`.
  static std::optional<TemporaryFolder> Make(std::string_view prefix, std::string* error);

  TemporaryFolder(TemporaryFolder&& other) noexcept : path_(std::exchange(other.path_, {})) {}
  TemporaryFolder& operator=(TemporaryFolder&&) = delete;
  TemporaryFolder(const TemporaryFolder&) = delete;
  ~TemporaryFolder();

  const std::filesystem::path& path() const { return path_; }

 private:
  explicit TemporaryFolder(std::filesystem::path path) : path_(std::move(path)) {}
  std::filesystem::path path_;
};

}  // namespace tiptoe
