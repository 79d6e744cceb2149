#pragma once
// Whole-file replacement that never leaves a half-written file: the bytes go to a temporary file
// in the same folder, are flushed to disk, and the temporary file is renamed over the target.
// A crash or a kill at any moment leaves either the old or the new content.
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tiptoe {

// False, with the reason in `error`, when the file could not be written; the old file is untouched.
bool WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes, std::string* error);

// A writer that is killed leaves its temporary file, "<file>.tmp-XXXXXX" (six letters or digits).
// This removes such files from `folder` when they are regular files, at least `minAge` old and not
// held by a writer (each writer locks its temporary file until it is renamed), and returns the
// names removed. Nothing else in the folder is touched.
std::vector<std::string> RemoveStaleTemporaries(const std::filesystem::path& folder,
                                                std::chrono::seconds minAge = std::chrono::seconds(60));

// The whole file, or nothing when it cannot be read. Files larger than `maxBytes` are refused.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& file, size_t maxBytes, std::string* error);

}  // namespace tiptoe
