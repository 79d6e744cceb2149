#pragma once
// Whole-file replacement that never leaves a half-written file: the bytes go to a temporary file
// in the same folder, are flushed to disk, and the temporary file is renamed over the target.
// A crash or a kill at any moment leaves either the old or the new content.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tiptoe {

// False, with the reason in `error`, when the file could not be written; the old file is untouched.
bool WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes, std::string* error);

// The whole file, or nothing when it cannot be read. Files larger than `maxBytes` are refused.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& file, size_t maxBytes, std::string* error);

}  // namespace tiptoe
