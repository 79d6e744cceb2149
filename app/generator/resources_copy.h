#pragma once
// A copy of the game's resource folder that the game reads while it lives, so that drafts of
// levels can be written among the scenes and played without touching the real ones.
#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/temporary_folder.h"

namespace tiptoe {

class ResourcesCopy {
 public:
  ResourcesCopy() = default;
  ResourcesCopy(const ResourcesCopy&) = delete;
  ResourcesCopy& operator=(const ResourcesCopy&) = delete;
  // Copies the folder the game reads now and has the game read the copy; false with the reason.
  bool Make(std::string* error);
  // The game reads the folder it read before.
  ~ResourcesCopy();
  // Where the scene `name` is read from in the copy.
  std::filesystem::path Scene(const std::string& name) const;

 private:
  std::filesystem::path previous_;
  std::optional<TemporaryFolder> folder_;
};

}  // namespace tiptoe
