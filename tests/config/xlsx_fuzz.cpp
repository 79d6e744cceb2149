// Runs the workbook reader and the import on malformed input.
//
// A mutated archive almost never survives its own checksums, so the input is mostly not an archive
// but the archive's parts as text: each part starts with a line "@@ <part name>" (deflated, as a
// spreadsheet program writes it) or "@= <part name>" (stored) and runs to the next such line. The
// parts are packed into a valid archive in memory, so the fuzzer's changes land inside the
// compressed sheets, pass the inflater and reach the sheet import and the table checks. An input
// that starts like a zip ("PK") is read as the archive itself, for the archive reader's own faults.
#include <zip.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/config/excel/xlsx_reader.h"
#include "tools/import/import_driver.h"

namespace {

struct Part {
  std::string_view name;
  std::string_view content;
  bool deflated;
};

// Part headers start a line: "@@ name" or "@= name". Text before the first header is ignored.
std::vector<Part> SplitParts(std::string_view input) {
  std::vector<Part> parts;
  size_t pos = 0;
  while (pos < input.size()) {
    const size_t lineEnd = std::min(input.find('\n', pos), input.size());
    const std::string_view line = input.substr(pos, lineEnd - pos);
    const size_t next = lineEnd < input.size() ? lineEnd + 1 : input.size();
    if (line.size() > 3 && line[0] == '@' && (line[1] == '@' || line[1] == '=') && line[2] == ' ') {
      parts.push_back({line.substr(3), {}, line[1] == '@'});
      size_t end = next;
      while (end < input.size() && !(input.compare(end, 2, "@@") == 0 || input.compare(end, 2, "@=") == 0)) {
        const size_t nl = input.find('\n', end);
        end = nl == std::string_view::npos ? input.size() : nl + 1;
      }
      std::string_view content = input.substr(next, end - next);
      if (!content.empty() && content.back() == '\n') content.remove_suffix(1);
      parts.back().content = content;
      pos = end;
    } else {
      pos = next;
    }
  }
  return parts;
}

// The parts as a zip archive; empty when libzip refuses them (a name it cannot store).
std::string Pack(const std::vector<Part>& parts) {
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
  std::string bytes;
  if (!buffer) {
    zip_error_fini(&error);
    return bytes;
  }
  zip_source_keep(buffer);
  zip_t* archive = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
  if (archive) {
    for (const Part& part : parts) {
      const std::string name(part.name);
      zip_source_t* source = zip_source_buffer(archive, part.content.data(), part.content.size(), 0);
      if (!source) continue;
      const zip_int64_t index = zip_file_add(archive, name.c_str(), source, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8);
      if (index < 0) {
        zip_source_free(source);
        continue;
      }
      zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), part.deflated ? ZIP_CM_DEFLATE : ZIP_CM_STORE,
                               1);
    }
    if (zip_close(archive) == 0) {
      if (zip_source_open(buffer) == 0) {
        char chunk[65536];
        zip_int64_t n;
        while ((n = zip_source_read(buffer, chunk, sizeof chunk)) > 0) bytes.append(chunk, static_cast<size_t>(n));
        zip_source_close(buffer);
      }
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
    packed = Pack(SplitParts(input));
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
