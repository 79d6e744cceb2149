#pragma once
// Moving a file that cannot be read out of the way, so that a fresh one can be written without
// losing what was there: "<name>" becomes "<name>.broken-<local time>[-n]" next to it, and no
// existing file is ever replaced.
#include <filesystem>
#include <optional>
#include <string>

namespace tiptoe {

// The new file name (without the folder), or nothing with the reason in `error`.
std::optional<std::string> SetFileAside(const std::filesystem::path& file, std::string* error);

}  // namespace tiptoe
