/*
 * Builds the input for the config tests, either as real files in throwaway folders or directly in
 * memory. A workbook is written into a temporary folder, read back through ExcelTool and returned
 * by value, so the folder can vanish as soon as the call ends. Zips take the same route and come
 * back as bytes. Setup steps that fail throw std::runtime_error, which ends the test with the
 * cause.
 */
#include "tests/config/test_support.h"

#include <zip.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "game/config/excel/excel_tool.h"

namespace tiptoe::test {

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "tiptoe-config-XXXXXX").string();
  // mkdtemp replaces the six X's in place, so it needs the string's own writable buffer.
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary folder");
  path_ = pattern;
}

TempDir::~TempDir() {
  std::error_code ec;
  // Gives the owner access again in case a test took it away, since the folder couldn't be emptied
  // otherwise. The error_code overloads keep the destructor from throwing.
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
  std::filesystem::remove_all(path_, ec);
}

std::filesystem::path WriteXlsx(const TempDir& dir, const std::string& name, const std::vector<WorkbookSheet>& sheets) {
  const std::filesystem::path file = dir.path() / name;
  std::string error;
  if (!WriteWorkbook(file, sheets, &error)) throw std::runtime_error(error);
  return file;
}

ExcelWorkbook WriteAndRead(const std::vector<WorkbookSheet>& sheets) {
  TempDir dir;
  const auto file = WriteXlsx(dir, "test.xlsx", sheets);
  std::string error;
  auto workbook = ExcelTool::ReadExcel(file, &error);
  if (!workbook) throw std::runtime_error(error);
  return *workbook;
}

std::string ZipParts(const std::vector<std::pair<std::string, std::string>>& parts) {
  TempDir dir;
  const std::string file = (dir.path() / "parts.zip").string();
  int code = 0;
  zip_t* archive = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
  if (!archive) throw std::runtime_error("cannot create a zip");
  for (const auto& [name, content] : parts) {
    // The final 0 leaves the buffer with the caller, and libzip reads it only in zip_close, so
    // parts must stay alive and unchanged until then.
    zip_source_t* source = zip_source_buffer(archive, content.data(), content.size(), 0);
    if (!source || zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8) < 0) {
      // A successful add hands the source to the archive. After a failed one it is still ours to
      // free.
      zip_source_free(source);
      zip_discard(archive);
      throw std::runtime_error("cannot add " + name);
    }
  }
  if (zip_close(archive) != 0) {
    // A failed zip_close leaves the archive open, so it has to be discarded here.
    zip_discard(archive);
    throw std::runtime_error("cannot write the zip");
  }
  return ReadFile(file);
}

ExcelSheet MakeSheet(const std::string& name, std::vector<std::vector<std::string>> rows) {
  ExcelSheet sheet;
  sheet.workbook = "memory.xlsx";
  sheet.name = name;
  sheet.rows = std::move(rows);
  return sheet;
}

std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void WriteFile(const std::filesystem::path& file, const std::string& bytes) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary);
  out << bytes;
}

}  // namespace tiptoe::test
