/*
 * Takes one temporary file through its life: opened under a size limit, read, its pages dropped,
 * moved to another owner, refused under a smaller limit and refused again once deleted. A file
 * from /proc covers the case where the bytes are read instead of mapped.
 */
#include "engine/render/mapped_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace tiptoe {
namespace {

TEST(MappedFiles, RegularFilesAreMappedOthersReadAndErrorsNameTheFile) {
  const auto path = std::filesystem::temp_directory_path() / ("tiptoe-mapped-" + std::to_string(::getpid()));
  std::string content(100000, 'x');
  content.replace(0, 4, "RIFF");
  content.back() = '!';
  // The unnamed stream closes at the end of this statement, so the content is in the file before
  // Open looks at it.
  std::ofstream(path, std::ios::binary) << content;

  std::string error;
  auto file = MappedFile::Open(path, 1u << 20, &error);
  ASSERT_TRUE(file) << error;
  EXPECT_TRUE(file->mapped());
  EXPECT_EQ(file->bytes(), content);
  file->DropPages();
  EXPECT_EQ(file->bytes(), content) << "dropped pages are read again from the file";
  MappedFile moved = std::move(*file);
  EXPECT_EQ(moved.bytes().substr(0, 4), "RIFF");

  // One byte short: the content is 100000 bytes long.
  EXPECT_FALSE(MappedFile::Open(path, 99999, &error));
  EXPECT_NE(error.find(path.string()), std::string::npos) << error;
  EXPECT_NE(error.find("larger than"), std::string::npos) << error;
  std::filesystem::remove(path);
  EXPECT_FALSE(MappedFile::Open(path, 1u << 20, &error));
  EXPECT_NE(error.find(path.string()), std::string::npos) << error;

  // /proc files say they are empty: they are read instead.
  auto proc = MappedFile::Open("/proc/self/cmdline", 1u << 20, &error);
  ASSERT_TRUE(proc) << error;
  EXPECT_FALSE(proc->mapped());
  EXPECT_FALSE(proc->bytes().empty());
}

}  // namespace
}  // namespace tiptoe
