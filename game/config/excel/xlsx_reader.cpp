/*
 * Turns the bytes of a zipped XML workbook into grids of cell text. ReadXlsx builds one reader,
 * which opens the archive, finds the workbook part through the relationship files, loads the
 * shared strings and then walks the sheets in workbook order. Shared strings have to come before
 * the sheets, because cells refer to them by index. Each fault is thrown as an exception deep
 * inside and becomes an error string in ReadXlsx. Running totals of unpacked bytes, grid cells and
 * text span the whole workbook, so many small sheets count together against the limits.
 */
#include "game/config/excel/xlsx_reader.h"

#include <zip.h>

#include <charconv>
#include <cmath>
#include <memory>
#include <pugixml.hpp>
#include <vector>

namespace tiptoe {
namespace {

// The transitional and the strict form of the format use different namespaces for the same
// relationship attribute, so both are accepted.
constexpr std::string_view kRelationshipNamespaces[] = {
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships",
    "http://purl.oclc.org/ooxml/officeDocument/relationships",
};

// Carries a finished message that already starts with the workbook's name. ReadXlsx passes it on
// unchanged, while it puts the name in front of other exceptions.
class ReadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The XML parser does not resolve namespaces and reports names as written, so "x:sheet" and
// "sheet" both have to compare as "sheet".
std::string_view LocalName(const char* qualified) {
  std::string_view name(qualified);
  auto colon = name.rfind(':');
  return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

// Empty for a name without a colon, which RelationshipId uses to pass over unprefixed attributes.
std::string_view Prefix(const char* qualified) {
  std::string_view name(qualified);
  auto colon = name.rfind(':');
  return colon == std::string_view::npos ? std::string_view() : name.substr(0, colon);
}

// The first child element with that local name. Text nodes are skipped, and a null node is
// returned when none matches; lookups on a null node give empty results, so calls can be chained.
pugi::xml_node Child(pugi::xml_node node, std::string_view localName) {
  for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
    if (child.type() == pugi::node_element && LocalName(child.name()) == localName) return child;
  }
  return {};
}

// Compares the whole name, so a request for "id" does not return "r:id". A missing attribute comes
// back null and its value() reads as empty text, which several callers rely on.
pugi::xml_attribute Attribute(pugi::xml_node node, std::string_view localName) {
  // Unprefixed attributes belong to no namespace, which is where these parts keep theirs.
  for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute()) {
    if (std::string_view(a.name()) == localName) return a;
  }
  return {};
}

// The namespace a prefix stands for at `node`, looked up through the enclosing elements.
std::string_view NamespaceOf(pugi::xml_node node, std::string_view prefix) {
  const std::string declaration = prefix.empty() ? std::string("xmlns") : "xmlns:" + std::string(prefix);
  // The walk goes outward from the node, so the innermost declaration of a prefix wins, as XML
  // scoping demands.
  for (; node; node = node.parent()) {
    if (node.type() != pugi::node_element) continue;
    if (pugi::xml_attribute a = node.attribute(declaration.c_str())) return a.value();
  }
  return {};
}

// The relationship id of a <sheet> element: the "id" attribute in the relationships namespace,
// whatever prefix the writer chose for it.
std::string_view RelationshipId(pugi::xml_node sheet) {
  // The first prefixed "id" whose namespace is not one of the known ones. It is used only when no
  // attribute matches a known namespace.
  pugi::xml_attribute fallback;
  for (pugi::xml_attribute a = sheet.first_attribute(); a; a = a.next_attribute()) {
    std::string_view prefix = Prefix(a.name());
    // The "xmlns" test keeps a declaration such as xmlns:id from being taken for an id.
    if (LocalName(a.name()) != "id" || prefix.empty() || prefix == "xmlns") continue;
    std::string_view ns = NamespaceOf(sheet, prefix);
    for (std::string_view known : kRelationshipNamespaces) {
      if (ns == known) return a.value();
    }
    if (!fallback) fallback = a;
  }
  return fallback ? std::string_view(fallback.value()) : std::string_view();
}

// Relationship types are compared by their ending, which lets the same test match whichever
// namespace comes before it.
bool EndsWith(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

// Accepts both letter cases; -1 marks a character that is not a hex digit.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Appends one code point as one to four UTF-8 bytes. For example 0x20AC takes the three-byte
// branch and gives E2 82 AC. Surrogates must be sorted out before the call, as DecodeEscapes does.
void AppendUtf8(std::string& out, uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// The code unit of an escape "_xHHHH_" at `pos`, or -1.
int32_t EscapeAt(std::string_view text, size_t pos) {
  // An escape is seven characters long, so the length test has to come first to keep the fixed
  // offsets in range. It also covers a position at or past the end.
  if (pos + 7 > text.size() || text[pos] != '_' || text[pos + 1] != 'x' || text[pos + 6] != '_') return -1;
  int32_t unit = 0;
  for (size_t i = pos + 2; i < pos + 6; ++i) {
    int h = HexValue(text[i]);
    if (h < 0) return -1;
    unit = unit * 16 + h;
  }
  return unit;
}

// A part name resolved against the folder of the part that refers to it ("xl/" + "worksheets/
// sheet1.xml"), with "." and ".." applied and %HH decoded. Empty when it leaves the archive.
std::string ResolvePart(std::string_view baseFolder, std::string_view target) {
  // Decoding comes before the path is split, so an encoded ".." is applied like a plain one. A
  // percent sign without two hex digits after it is kept as text.
  std::string decoded;
  for (size_t i = 0; i < target.size(); ++i) {
    if (target[i] == '%' && i + 2 < target.size() && HexValue(target[i + 1]) >= 0 && HexValue(target[i + 2]) >= 0) {
      decoded += static_cast<char>(HexValue(target[i + 1]) * 16 + HexValue(target[i + 2]));
      i += 2;
    } else {
      decoded += target[i];
    }
  }
  // A leading slash means the archive root, so the base folder is left out.
  std::string path = !decoded.empty() && decoded.front() == '/' ? decoded.substr(1) : std::string(baseFolder) + decoded;
  std::vector<std::string> parts;
  size_t start = 0;
  // The bound includes path.size() so that the last segment is handled; the step past it then ends
  // the loop. Empty segments from doubled slashes are dropped.
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    std::string part = path.substr(start, end - start);
    if (part == "..") {
      // From "xl/", the target "../a.xml" gives "a.xml", but "../../a.xml" finds nothing left to
      // remove and returns the empty name.
      if (parts.empty()) return {};
      parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    start = end + 1;
  }
  std::string joined;
  for (const auto& part : parts) joined += (joined.empty() ? "" : "/") + part;
  return joined;
}

// Keeps the trailing slash, so a relative target can be appended directly: "xl/workbook.xml" gives
// "xl/". A part at the root gives an empty folder.
std::string FolderOf(std::string_view part) {
  auto slash = part.rfind('/');
  return slash == std::string_view::npos ? std::string() : std::string(part.substr(0, slash + 1));
}

// "xl/workbook.xml" gives "xl/_rels/workbook.xml.rels". An empty part name gives "_rels/.rels",
// the relationships of the package itself.
std::string RelsPartOf(std::string_view part) {
  auto slash = part.rfind('/');
  std::string_view file = slash == std::string_view::npos ? part : part.substr(slash + 1);
  return FolderOf(part) + "_rels/" + std::string(file) + ".rels";
}

// A link from one part to another inside the archive. The target is empty when its path would
// leave the archive, so it has to be checked before a sheet or workbook is read through it.
struct Relationship {
  std::string id;
  std::string type;
  std::string target;  // resolved part name
};

// Reads a single workbook: the archive handle, string table and totals belong to one Read() call
// and are not reset. The input bytes are borrowed and must outlive the reader.
class XlsxReader {
 public:
  XlsxReader(std::string_view bytes, std::string_view name, const XlsxLimits& limits)
      : bytes_(bytes), name_(name), limits_(limits) {}

  // Runs also when Read() throws, since the reader is complete by then. Discarding frees the
  // archive without trying to write anything back.
  ~XlsxReader() {
    if (archive_) zip_discard(archive_);
  }

  ExcelWorkbook Read() {
    Open();
    const std::string workbookPart = FindWorkbookPart();
    pugi::xml_document workbookDoc;
    ParsePart(workbookPart, workbookDoc, /*required=*/true);
    pugi::xml_node workbook = workbookDoc.document_element();
    if (LocalName(workbook.name()) != "workbook") Fail("part " + workbookPart + " is not a workbook");

    const std::vector<Relationship> rels = ReadRelationships(workbookPart);
    // Only the first shared string part counts. A workbook without one is still readable as long
    // as no cell refers to a shared string.
    for (const auto& rel : rels) {
      if (EndsWith(rel.type, "/sharedStrings")) {
        ReadSharedStrings(rel.target);
        break;
      }
    }

    ExcelWorkbook result;
    result.name = name_;
    pugi::xml_node sheets = Child(workbook, "sheets");
    for (pugi::xml_node sheet = sheets.first_child(); sheet; sheet = sheet.next_sibling()) {
      if (sheet.type() != pugi::node_element || LocalName(sheet.name()) != "sheet") continue;
      // Tested before the sheet is read. Chart and dialog sheets are never added to the result, so
      // they do not use up the limit.
      if (result.sheets.size() >= limits_.maxSheets) Fail("more than " + std::to_string(limits_.maxSheets) + " sheets");
      const std::string sheetName = Attribute(sheet, "name").value();
      const std::string_view id = RelationshipId(sheet);
      const Relationship* rel = nullptr;
      // There is no early exit, so if an id occurs twice the last relationship with it is used.
      for (const auto& candidate : rels) {
        if (candidate.id == id) rel = &candidate;
      }
      // A listed sheet whose part cannot be resolved fails the whole workbook, so that an import
      // does not silently lose a table.
      if (!rel || rel->target.empty()) Fail("sheet \"" + sheetName + "\" has no part in the workbook");
      // Chart sheets and dialog sheets hold no cells.
      if (!EndsWith(rel->type, "/worksheet")) continue;
      result.sheets.push_back(ReadSheet(sheetName, rel->target));
    }
    return result;
  }

 private:
  [[noreturn]] void Fail(const std::string& what) const { throw ReadError(name_ + ": " + what); }

  // Row and column are 0-based here and are turned into the form a spreadsheet shows, so row 11,
  // column 27 reads as AB12.
  [[noreturn]] void FailCell(const ExcelSheet& sheet, size_t row, size_t column, const std::string& what) const {
    std::string letters;
    // Column letters have no zero digit, hence the shift by one at each step. Column 27 starts as
    // c = 28, which gives B, then c = 1, which gives A, so the result is "AB".
    for (size_t c = column + 1; c > 0; c = (c - 1) / 26)
      letters.insert(letters.begin(), static_cast<char>('A' + (c - 1) % 26));
    Fail("sheet \"" + sheet.name + "\", cell " + letters + std::to_string(row + 1) + ": " + what);
  }

  void Open() {
    if (bytes_.size() > limits_.maxFileBytes) Fail("larger than " + std::to_string(limits_.maxFileBytes) + " bytes");
    zip_error_t error;
    zip_error_init(&error);
    // The 0 tells libzip not to free the buffer, which stays with the caller and has to remain
    // valid while the archive is open.
    zip_source_t* source = zip_source_buffer_create(bytes_.data(), bytes_.size(), 0, &error);
    if (!source) {
      // The text belongs to the error object, so it is copied before zip_error_fini releases it.
      std::string reason = zip_error_strerror(&error);
      zip_error_fini(&error);
      Fail("cannot read the archive: " + reason);
    }
    archive_ = zip_open_from_source(source, ZIP_RDONLY, &error);
    if (!archive_) {
      // The archive takes over the source only when opening succeeds; after a failure it still has
      // to be freed here.
      zip_source_free(source);
      std::string reason = zip_error_strerror(&error);
      zip_error_fini(&error);
      Fail("not a workbook (.xlsx is a zip archive): " + reason);
    }
    zip_error_fini(&error);
    zip_int64_t entries = zip_get_num_entries(archive_, 0);
    if (entries < 0 || static_cast<uint64_t>(entries) > limits_.maxZipEntries)
      Fail("the archive has more than " + std::to_string(limits_.maxZipEntries) + " entries");
  }

  // The bytes of a part, or nothing when the archive has no such part.
  std::optional<std::string> ReadPart(const std::string& part) {
    // The lookup ignores case, so a part is found even if the relationship spells its name with
    // other capitals than the archive.
    zip_int64_t index = zip_name_locate(archive_, part.c_str(), ZIP_FL_NOCASE);
    if (index < 0) return std::nullopt;
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(archive_, static_cast<zip_uint64_t>(index), 0, &stat) != 0)
      Fail("part " + part + ": " + zip_strerror(archive_));
    // An early refusal based on the size the archive declares. That figure may be absent or wrong,
    // so the loop below counts the real bytes as well.
    if ((stat.valid & ZIP_STAT_SIZE) && stat.size > limits_.maxPartBytes)
      Fail("part " + part + " is larger than " + std::to_string(limits_.maxPartBytes) + " bytes");
    zip_file_t* file = zip_fopen_index(archive_, static_cast<zip_uint64_t>(index), 0);
    if (!file) Fail("part " + part + ": " + zip_strerror(archive_));
    std::string data;
    char buffer[65536];
    for (;;) {
      zip_int64_t n = zip_fread(file, buffer, sizeof buffer);
      if (n < 0) {
        // The message belongs to the open file, so it is copied before the file is closed.
        std::string reason = zip_file_strerror(file);
        zip_fclose(file);
        Fail("part " + part + ": " + reason);
      }
      if (n == 0) break;
      // Tested before the chunk is appended, so neither limit is passed even briefly. The second
      // total carries over from the parts read earlier.
      if (data.size() + static_cast<size_t>(n) > limits_.maxPartBytes ||
          totalBytes_ + static_cast<size_t>(n) > limits_.maxTotalBytes) {
        zip_fclose(file);
        Fail("part " + part + " unpacks to more than the workbook may hold");
      }
      data.append(buffer, static_cast<size_t>(n));
      totalBytes_ += static_cast<size_t>(n);
    }
    zip_fclose(file);
    return data;
  }

  // False when the part does not exist and is not required.
  bool ParsePart(const std::string& part, pugi::xml_document& doc, bool required) {
    auto data = ReadPart(part);
    if (!data) {
      if (required) Fail("the archive has no part " + part);
      return false;
    }
    // Whitespace-only text is kept so that a cell holding just a space keeps it. The price is
    // extra text nodes between elements, which is why the loops over children test the node type.
    // The document keeps its own copy of the data, so the local buffer may go away.
    pugi::xml_parse_result parsed =
        doc.load_buffer(data->data(), data->size(), pugi::parse_default | pugi::parse_ws_pcdata, pugi::encoding_auto);
    if (!parsed)
      Fail("part " + part + ": XML error at byte " + std::to_string(parsed.offset) + ": " + parsed.description());
    return true;
  }

  // A part without a relationship file has no relationships, which is not an error. External
  // targets are dropped because they name nothing inside the archive.
  std::vector<Relationship> ReadRelationships(const std::string& sourcePart) {
    std::vector<Relationship> rels;
    pugi::xml_document doc;
    if (!ParsePart(RelsPartOf(sourcePart), doc, /*required=*/false)) return rels;
    // Targets are relative to the folder of the source part, not to the "_rels" folder that holds
    // the file being read.
    const std::string folder = FolderOf(sourcePart);
    for (pugi::xml_node rel = doc.document_element().first_child(); rel; rel = rel.next_sibling()) {
      if (rel.type() != pugi::node_element || LocalName(rel.name()) != "Relationship") continue;
      if (std::string_view(Attribute(rel, "TargetMode").value()) == "External") continue;
      if (rels.size() >= limits_.maxZipEntries) Fail("part " + RelsPartOf(sourcePart) + " has too many relationships");
      rels.push_back({Attribute(rel, "Id").value(), Attribute(rel, "Type").value(),
                      ResolvePart(folder, Attribute(rel, "Target").value())});
    }
    return rels;
  }

  // The empty source name selects the package's own relationships. Without a usable entry the
  // customary location is tried, and Read() fails if no such part exists.
  std::string FindWorkbookPart() {
    for (const auto& rel : ReadRelationships("")) {
      if (EndsWith(rel.type, "/officeDocument") && !rel.target.empty()) return rel.target;
    }
    return "xl/workbook.xml";
  }

  // The text of a string item (<si> or <is>): its plain <t>, or its rich text runs joined;
  // phonetic runs are not part of the text.
  std::string StringItemText(pugi::xml_node item) const {
    std::string text;
    for (pugi::xml_node child = item.first_child(); child; child = child.next_sibling()) {
      if (child.type() != pugi::node_element) continue;
      std::string_view local = LocalName(child.name());
      if (local == "t") {
        text += child.text().get();
      } else if (local == "r") {
        if (pugi::xml_node t = Child(child, "t")) text += t.text().get();
      }
    }
    // Decoding the joined text also handles an escape or a surrogate pair that is split between
    // two runs.
    return DecodeEscapes(text);
  }

  void ReadSharedStrings(const std::string& part) {
    pugi::xml_document doc;
    if (!ParsePart(part, doc, /*required=*/false)) return;
    for (pugi::xml_node si = doc.document_element().first_child(); si; si = si.next_sibling()) {
      if (si.type() != pugi::node_element || LocalName(si.name()) != "si") continue;
      if (sharedStrings_.size() >= limits_.maxSharedStrings)
        Fail("part " + part + " has more than " + std::to_string(limits_.maxSharedStrings) + " strings");
      // Empty strings are stored too, since a cell refers to a string by its position and a
      // skipped entry would shift all later ones.
      sharedStrings_.push_back(StringItemText(si));
    }
  }

  // Column number (0-based) of a cell reference such as "AB12"; nothing when it has none.
  std::optional<size_t> ColumnOf(std::string_view ref) const {
    // Letters are digits from 1 to 26: "AB12" gives 1, then 1 * 26 + 2 = 28, and the final
    // subtraction makes it 27.
    size_t column = 0;
    size_t letters = 0;
    while (letters < ref.size()) {
      char c = ref[letters];
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
      if (c < 'A' || c > 'Z') break;
      // Three letters are enough for a spreadsheet's columns, and stopping there keeps the number
      // small.
      if (++letters > 3) return std::nullopt;
      column = column * 26 + static_cast<size_t>(c - 'A' + 1);
    }
    if (letters == 0) return std::nullopt;
    for (size_t i = letters; i < ref.size(); ++i) {
      if (ref[i] < '0' || ref[i] > '9') return std::nullopt;
    }
    return column - 1;
  }

  // The 1-based row number. The whole text has to be digits, so "12a", "-1" and an empty text are
  // refused, as is 0, which would wrap around when the caller subtracts one.
  std::optional<size_t> RowNumberOf(std::string_view text) const {
    size_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // 1048576 is the last row a spreadsheet can have.
    if (ec != std::errc() || end != text.data() + text.size() || value == 0 || value > 1'048'576) return std::nullopt;
    return value;
  }

  // The text of a cell, chosen by its type attribute. Empty text means the cell has no value, and
  // Store then ignores it; content that does not fit its type fails with the cell's position.
  std::string CellText(const ExcelSheet& sheet, size_t row, size_t column, pugi::xml_node cell) const {
    const std::string_view type = Attribute(cell, "t").value();
    if (type == "inlineStr") {
      pugi::xml_node is = Child(cell, "is");
      return is ? StringItemText(is) : std::string();
    }
    pugi::xml_node v = Child(cell, "v");
    if (!v) return {};
    const std::string_view value = v.text().get();
    // A cell without a type is numeric. Its value is rewritten without exponent, so 1E2 becomes
    // "100" and can later be parsed as a whole number.
    if (type.empty() || type == "n") {
      if (value.empty()) return {};
      auto number = NumberText(value);
      if (!number) FailCell(sheet, row, column, "\"" + std::string(value) + "\" is not a number");
      return *number;
    }
    if (type == "s") {
      size_t index = 0;
      auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), index);
      // The index must be a complete number and lie inside the table, which is empty when the
      // workbook has no shared strings.
      if (ec != std::errc() || end != value.data() + value.size() || index >= sharedStrings_.size())
        FailCell(sheet, row, column, "no shared string " + std::string(value));
      return sharedStrings_[index];
    }
    if (type == "b") {
      if (value == "1") return "TRUE";
      if (value == "0") return "FALSE";
      FailCell(sheet, row, column, "\"" + std::string(value) + "\" is not a boolean");
    }
    // Formula text results, error values and ISO dates read as they stand.
    if (type == "str" || type == "e" || type == "d") return DecodeEscapes(value);
    FailCell(sheet, row, column, "unknown cell type \"" + std::string(type) + "\"");
  }

  // Puts a text into the grid and grows it as needed, filling gaps with empty cells. Limits are
  // tested before the memory they guard is allocated.
  void Store(ExcelSheet& sheet, size_t row, size_t column, std::string text) {
    if (text.empty()) return;  // style-only and empty cells add nothing to the grid
    if (row >= limits_.maxRows) FailCell(sheet, row, column, "beyond row " + std::to_string(limits_.maxRows));
    if (column >= limits_.maxColumns)
      FailCell(sheet, row, column, "beyond column " + std::to_string(limits_.maxColumns));
    if (textBytes_ + text.size() > limits_.maxTextBytes)
      FailCell(sheet, row, column, "the workbook holds too much text");
    if (sheet.rows.size() <= row) sheet.rows.resize(row + 1);
    auto& cells = sheet.rows[row];
    if (cells.size() <= column) {
      // Only the growth of this row is counted: with 2 cells present and a text for column 5, the
      // total rises by 6 - 2 = 4.
      cells_ += column + 1 - cells.size();
      if (cells_ > limits_.maxCells) FailCell(sheet, row, column, "the workbook holds too many cells");
      cells.resize(column + 1);
    }
    textBytes_ += text.size();
    // A second value for the same cell replaces the first, though the text of both counts towards
    // the limit.
    cells[column] = std::move(text);
  }

  ExcelSheet ReadSheet(const std::string& sheetName, const std::string& part) {
    ExcelSheet sheet;
    sheet.workbook = name_;
    sheet.name = sheetName;
    pugi::xml_document doc;
    ParsePart(part, doc, /*required=*/true);
    pugi::xml_node data = Child(doc.document_element(), "sheetData");
    // A row without a number follows the one before it, so after row 7 it becomes row 8. The start
    // at 0 makes the first such row number 1.
    size_t rowNumber = 0;  // 1-based number of the row being read
    for (pugi::xml_node row = data.first_child(); row; row = row.next_sibling()) {
      if (row.type() != pugi::node_element || LocalName(row.name()) != "row") continue;
      if (pugi::xml_attribute r = Attribute(row, "r")) {
        auto number = RowNumberOf(r.value());
        if (!number) Fail("sheet \"" + sheetName + "\": bad row number \"" + std::string(r.value()) + "\"");
        rowNumber = *number;
      } else if (++rowNumber > 1'048'576) {
        Fail("sheet \"" + sheetName + "\": more rows than a spreadsheet can have");
      }
      size_t column = 0;  // 0-based column of the next cell without a reference
      for (pugi::xml_node cell = row.first_child(); cell; cell = cell.next_sibling()) {
        if (cell.type() != pugi::node_element || LocalName(cell.name()) != "c") continue;
        if (pugi::xml_attribute ref = Attribute(cell, "r")) {
          auto parsed = ColumnOf(ref.value());
          if (!parsed)
            Fail("sheet \"" + sheetName + "\", row " + std::to_string(rowNumber) + ": bad cell reference \"" +
                 ref.value() + "\"");
          // Only the letters of the reference place the cell; the row comes from the enclosing row
          // element.
          column = *parsed;
        }
        // Formatted but empty rows and cells far out (whole formatted columns) hold nothing; only
        // cells with a value count against the size bounds.
        Store(sheet, rowNumber - 1, column, CellText(sheet, rowNumber - 1, column, cell));
        // After a cell "C5", one without a reference lands in column D. Empty cells advance the
        // count too, or later ones would slide left.
        ++column;
      }
    }
    return sheet;
  }

  // Borrowed from the caller and read by libzip for as long as archive_ is open.
  std::string_view bytes_;
  std::string name_;
  XlsxLimits limits_;
  // Null until Open() succeeds, which the destructor checks.
  zip_t* archive_ = nullptr;
  // Unpacked bytes of all parts read so far, relationship files and shared strings included.
  size_t totalBytes_ = 0;
  size_t cells_ = 0;
  size_t textBytes_ = 0;
  // In file order, so that a cell's index selects its string directly.
  std::vector<std::string> sharedStrings_;
};

}  // namespace

std::optional<std::string> NumberText(std::string_view value) {
  while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
  while (!value.empty() && (value.back() == ' ' || value.back() == '\t')) value.remove_suffix(1);
  // std::from_chars does not accept a leading plus sign.
  if (!value.empty() && value.front() == '+') value.remove_prefix(1);
  double number = 0;
  auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), number, std::chars_format::general);
  if (ec != std::errc() || end != value.data() + value.size() || !std::isfinite(number)) return std::nullopt;
  // Negative zero compares equal to zero, so this assignment replaces it with the positive one.
  if (number == 0) number = 0;  // no "-0"
  // Without an exponent the largest double needs 309 digits and the smallest ones fewer than 330
  // characters, so each finite value fits.
  char buffer[400];
  auto [out, outEc] = std::to_chars(buffer, buffer + sizeof buffer, number, std::chars_format::fixed);
  if (outEc != std::errc()) return std::nullopt;
  return std::string(buffer, out);
}

std::string DecodeEscapes(std::string_view text) {
  // Shortcut for the common case of text without any escape.
  if (text.find("_x") == std::string_view::npos) return std::string(text);
  std::string out;
  out.reserve(text.size());
  // A single pass that never looks at its own output again. "_x005F_x000D_" therefore becomes the
  // literal text "_x000D_": the first escape yields the underscore, and the rest no longer starts
  // with one.
  for (size_t i = 0; i < text.size();) {
    int32_t unit = EscapeAt(text, i);
    if (unit < 0) {
      out += text[i++];
      continue;
    }
    // Characters above 0xFFFF are written as two escapes in a row. "_xD83D__xDE00_" gives 0x10000
    // + (0x3D << 10) + 0x200 = 0x1F600, and both escapes, 14 characters, are consumed.
    if (unit >= 0xD800 && unit <= 0xDBFF) {
      int32_t low = EscapeAt(text, i + 7);
      if (low >= 0xDC00 && low <= 0xDFFF) {
        AppendUtf8(out,
                   0x10000 + ((static_cast<uint32_t>(unit) - 0xD800) << 10) + (static_cast<uint32_t>(low) - 0xDC00));
        i += 14;
        continue;
      }
    }
    if (unit >= 0xD800 && unit <= 0xDFFF) {  // a lone surrogate is no character: keep the text
      out += text[i++];
      continue;
    }
    AppendUtf8(out, static_cast<uint32_t>(unit));
    i += 7;
  }
  return out;
}

std::optional<ExcelWorkbook> ReadXlsx(std::string_view bytes, std::string_view name, std::string* error,
                                      const XlsxLimits& limits) {
  // Reading errors end here and become an empty result, and the reader's destructor closes the
  // archive on the way. ReadError has to be caught before std::exception, its base, or the
  // workbook's name would appear twice. On success the error string is left untouched.
  try {
    XlsxReader reader(bytes, name, limits);
    return reader.Read();
  } catch (const ReadError& e) {
    if (error) *error = e.what();
  } catch (const std::bad_alloc&) {
    if (error) *error = std::string(name) + ": out of memory while reading";
  } catch (const std::exception& e) {
    if (error) *error = std::string(name) + ": " + e.what();
  }
  return std::nullopt;
}

}  // namespace tiptoe
