/*
 * Copies the current resource folder into a temporary one and points the application at the copy
 * until the object is destroyed, which puts the earlier path back.
 */
#include "app/generator/resources_copy.h"

#include "engine/core/application.h"

namespace tiptoe {

namespace fs = std::filesystem;

bool ResourcesCopy::Make(std::string* error) {
  previous_ = Application::resourcesPath();
  std::optional<TemporaryFolder> made = TemporaryFolder::Make("tiptoe-generate", error);
  if (!made) return false;
  folder_.emplace(std::move(*made));
  std::error_code ec;
  fs::copy(previous_, folder_->path(), fs::copy_options::recursive, ec);
  if (ec) {
    *error = "cannot copy the resources to " + folder_->path().string() + ": " + ec.message();
    return false;
  }
  Application::SetResourcesPath(folder_->path());
  return true;
}

// Runs before folder_ is destroyed, so the application leaves the copy first.
ResourcesCopy::~ResourcesCopy() {
  if (folder_) Application::SetResourcesPath(previous_);
}

// Call only after Make: folder_ is empty before it.
fs::path ResourcesCopy::Scene(const std::string& name) const { return folder_->path() / "Scenes" / (name + ".json"); }

}  // namespace tiptoe
