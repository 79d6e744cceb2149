/*
 * Holds a file's bytes either as a memory mapping or as a string copy, and a non-null map_ tells
 * which. The object owns its mapping: moving hands it over and clears the source, so it is
 * unmapped once.
 */
#include "engine/render/mapped_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

#include "engine/core/atomic_file.h"

namespace tiptoe {

std::optional<MappedFile> MappedFile::Open(const std::filesystem::path& file, size_t maxBytes, std::string* error) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  struct stat info {};
  // Zero sizes are excluded because mmap rejects an empty length.
  if (fd >= 0 && ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0) {
    const auto size = static_cast<size_t>(info.st_size);
    if (size > maxBytes) {
      ::close(fd);
      if (error) *error = file.string() + " is larger than " + std::to_string(maxBytes) + " bytes";
      return std::nullopt;
    }
    // The mapping outlives the descriptor, which can therefore be closed whether or not mmap
    // succeeded.
    void* map = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
    ::close(fd);
    if (map != MAP_FAILED) {
      MappedFile mapped;
      mapped.map_ = map;
      mapped.size_ = size;
      return mapped;
    }
  } else if (fd >= 0) {
    ::close(fd);
  }
  // Not a regular file, empty by its size (files of /proc), or not mappable: read it.
  auto bytes = ReadWholeFile(file, maxBytes, error);
  if (!bytes) return std::nullopt;
  MappedFile read;
  read.read_ = std::move(*bytes);
  return read;
}

MappedFile::MappedFile(MappedFile&& other) noexcept
    : map_(std::exchange(other.map_, nullptr)), size_(std::exchange(other.size_, 0)), read_(std::move(other.read_)) {}

MappedFile& MappedFile::operator=(MappedFile&& other) noexcept {
  if (this != &other) {
    // The old mapping must go before its address is overwritten.
    if (map_) ::munmap(map_, size_);
    map_ = std::exchange(other.map_, nullptr);
    size_ = std::exchange(other.size_, 0);
    read_ = std::move(other.read_);
  }
  return *this;
}

void MappedFile::DropPages() const {
  // Nothing writes to these read-only pages, so dropping them loses no data.
  if (map_) ::madvise(map_, size_, MADV_DONTNEED);
}

MappedFile::~MappedFile() {
  if (map_) ::munmap(map_, size_);
}

}  // namespace tiptoe
