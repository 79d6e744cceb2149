// Runs the workbook reader and the import on malformed input. An input that starts like a zip
// ("PK") is read as a workbook file; any other input is taken as XML parts, split at a line
// "----": a sheet, then its shared strings. Those are packed into an otherwise valid workbook,
// so that the fuzzer reaches the XML readers past the archive's checksums.
#include <cstdint>
#include <string>
#include <string_view>

#include <zip.h>

#include "game/config/excel/xlsx_reader.h"
#include "tools/import/import_driver.h"

namespace {

constexpr std::string_view kRels =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

std::string Pack(std::string_view sheet, std::string_view strings) {
  const std::string rels(kRels);
  const std::string workbookRels =
      "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
      "<Relationship Id=\"rId1\" Type=\"" + rels + "/worksheet\" Target=\"worksheets/sheet1.xml\"/>"
      "<Relationship Id=\"rId2\" Type=\"" + rels + "/worksheet\" Target=\"worksheets/sheet1.xml\"/>"
      "<Relationship Id=\"rId3\" Type=\"" + rels + "/sharedStrings\" Target=\"sharedStrings.xml\"/></Relationships>";
  const std::string workbook =
      "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" xmlns:r=\"" + rels +
      "\"><sheets><sheet name=\"Configs\" sheetId=\"1\" r:id=\"rId1\"/><sheet name=\"Levels\" sheetId=\"2\" "
      "r:id=\"rId2\"/></sheets></workbook>";
  const std::pair<const char*, std::string> parts[] = {
      {"xl/workbook.xml", workbook},
      {"xl/_rels/workbook.xml.rels", workbookRels},
      {"xl/worksheets/sheet1.xml", std::string(sheet)},
      {"xl/sharedStrings.xml", std::string(strings)},
  };
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
  zip_source_keep(buffer);
  zip_t* archive = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
  std::string bytes;
  if (archive) {
    for (const auto& [name, content] : parts) {
      zip_source_t* source = zip_source_buffer(archive, content.data(), content.size(), 0);
      zip_int64_t index = zip_file_add(archive, name, source, 0);
      if (index < 0) zip_source_free(source);
      else zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
    }
    if (zip_close(archive) == 0 && zip_source_open(buffer) == 0) {
      char chunk[65536];
      zip_int64_t n;
      while ((n = zip_source_read(buffer, chunk, sizeof chunk)) > 0) bytes.append(chunk, static_cast<size_t>(n));
      zip_source_close(buffer);
    } else {
      zip_discard(archive);
    }
  }
  zip_source_free(buffer);
  zip_error_fini(&error);
  return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  std::string packed;
  if (input.substr(0, 2) != "PK") {
    const size_t split = input.find("\n----\n");
    packed = Pack(input.substr(0, split), split == std::string_view::npos ? std::string_view() : input.substr(split + 6));
    input = packed;
  }
  tiptoe::XlsxLimits limits;
  limits.maxPartBytes = 1u << 20;
  limits.maxTotalBytes = 4u << 20;
  limits.maxCells = 100'000;
  limits.maxTextBytes = 4u << 20;
  std::string error;
  if (auto workbook = tiptoe::ReadXlsx(input, "fuzz.xlsx", &error, limits)) tiptoe::BuildAssets(*workbook, &error);
  return 0;
}
