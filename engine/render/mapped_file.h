#pragma once
// A file's bytes mapped into memory, read-only. Large assets kept for the whole run (fonts, sounds)
// are mapped rather than read: their pages cost memory only once touched, and being the file's own
// pages the system can drop and reread them. What cannot be mapped (a pipe, a /proc file) is read.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tiptoe {

class MappedFile {
 public:
  // None, with the reason naming the file, when it cannot be opened or is larger than `maxBytes`.
  static std::optional<MappedFile> Open(const std::filesystem::path& file, size_t maxBytes, std::string* error);

  MappedFile(MappedFile&& other) noexcept;
  MappedFile& operator=(MappedFile&& other) noexcept;
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;
  ~MappedFile();

  std::string_view bytes() const { return map_ ? std::string_view(static_cast<const char*>(map_), size_) : read_; }
  // True when the bytes are the file's pages (not a copy).
  bool mapped() const { return map_ != nullptr; }
  // Gives the pages read so far back to the system; the bytes stay readable (read from the file
  // again when touched). Nothing for a file that was read.
  void DropPages() const;

 private:
  MappedFile() = default;
  void* map_ = nullptr;
  size_t size_ = 0;
  std::string read_;
};

}  // namespace tiptoe
