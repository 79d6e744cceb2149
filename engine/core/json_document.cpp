#include "engine/core/json_document.h"

#include <cstdio>
#include <map>
#include <set>
#include <vector>

namespace tiptoe {
namespace {

struct TextPosition {
  size_t line = 1;
  size_t column = 1;
};

TextPosition PositionOf(std::string_view text, size_t offset) {
  TextPosition p;
  for (size_t i = 0; i < offset && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++p.line;
      p.column = 1;
    } else {
      ++p.column;
    }
  }
  return p;
}

// Without a file name the line starts at the position: the caller names the file itself.
std::string FilePrefix(std::string_view file) { return file.empty() ? std::string() : std::string(file) + ": "; }

std::string At(std::string_view file, TextPosition p) {
  return FilePrefix(file) + "line " + std::to_string(p.line) + ", column " + std::to_string(p.column) + ": ";
}

// The parser itself copes with deep nesting, but everything that walks the document afterwards
// recurses; refuse deep documents before parsing. Returns the offset of the first bracket too deep.
std::optional<size_t> TooDeepAt(std::string_view text) {
  int depth = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (inString) {
      if (c == '\\')
        ++i;
      else if (c == '"')
        inString = false;
      continue;
    }
    if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > kMaxJsonNesting) return i;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return std::nullopt;
}

// Where the `occurrence`-th (from 1) unescaped `"key":` of the text starts, if it can be found.
std::optional<size_t> KeyOffset(std::string_view text, const std::string& key, size_t occurrence) {
  const std::string quoted = "\"" + key + "\"";
  for (size_t at = text.find(quoted); at != std::string_view::npos; at = text.find(quoted, at + 1)) {
    if (at > 0 && text[at - 1] == '\\') continue;
    size_t colon = at + quoted.size();
    while (colon < text.size() &&
           (text[colon] == ' ' || text[colon] == '\t' || text[colon] == '\n' || text[colon] == '\r'))
      ++colon;
    if (colon < text.size() && text[colon] == ':' && --occurrence == 0) return at;
  }
  return std::nullopt;
}

// The library quotes what it read, which for an unterminated string is the rest of the file.
std::string Shortened(std::string what) {
  constexpr size_t kLongest = 160;
  if (what.size() > kLongest) what = what.substr(0, kLongest) + "...";
  return what;
}

struct DuplicateKey {
  std::string key;
  size_t occurrence;
};

// Builds the document from the parser's events as the library's own builder does, and stops at a
// key given twice in one object. Looking the key up in its object costs no more than the insertion
// that follows; the library's callback parser, with a set of keys per object beside it, took twice
// as long as the parse itself, and level loads parse some hundreds of kilobytes of prefabs.
class DocumentBuilder {
 public:
  struct Repeated {};

  explicit DocumentBuilder(Json& root) : root_(root) {}

  bool null() { return Put(nullptr); }
  bool boolean(bool value) { return Put(value); }
  bool number_integer(Json::number_integer_t value) { return Put(value); }
  bool number_unsigned(Json::number_unsigned_t value) { return Put(value); }
  bool number_float(Json::number_float_t value, const Json::string_t&) { return Put(value); }
  bool string(Json::string_t& value) { return Put(std::move(value)); }
  bool binary(Json::binary_t& value) { return Put(Json::binary(std::move(value))); }
  bool start_object(std::size_t) {
    open_.push_back(Place(Json::object()));
    return true;
  }
  bool key(Json::string_t& key) {
    Json& object = *open_.back();
    if (object.contains(key)) throw Repeated{};
    member_ = &object[key];
    return true;
  }
  bool end_object() {
    open_.pop_back();
    return true;
  }
  bool start_array(std::size_t) {
    open_.push_back(Place(Json::array()));
    return true;
  }
  bool end_array() {
    open_.pop_back();
    return true;
  }
  template <class Exception>
  bool parse_error(std::size_t, const std::string&, const Exception& e) {
    throw e;
  }

 private:
  bool Put(Json value) {
    Place(std::move(value));
    return true;
  }
  // Where a value goes: the whole document, the end of the open array, or the member just named.
  Json* Place(Json value) {
    if (open_.empty()) {
      root_ = std::move(value);
      return &root_;
    }
    Json& container = *open_.back();
    if (container.is_array()) {
      container.push_back(std::move(value));
      return &container.back();
    }
    *member_ = std::move(value);
    return member_;
  }

  Json& root_;
  std::vector<Json*> open_;
  Json* member_ = nullptr;
};

// The first key given twice, with how often the document has named it up to there (for finding
// it in the text); the slower way, taken only once a file is known to repeat a key.
std::optional<DuplicateKey> FindDuplicateKey(std::string_view text) {
  std::vector<std::set<std::string>> open;
  std::map<std::string, size_t> keysSeen;
  auto checkKeys = [&](int, Json::parse_event_t event, Json& parsed) {
    if (event == Json::parse_event_t::object_start) {
      open.emplace_back();
    } else if (event == Json::parse_event_t::object_end) {
      if (!open.empty()) open.pop_back();
    } else if (event == Json::parse_event_t::key && !open.empty()) {
      std::string key = parsed.get<std::string>();
      size_t occurrence = ++keysSeen[key];
      if (!open.back().insert(key).second) throw DuplicateKey{std::move(key), occurrence};
    }
    return true;
  };
  try {
    [[maybe_unused]] const Json parsed = Json::parse(text.begin(), text.end(), checkKeys);
  } catch (const DuplicateKey& d) {
    return d;
  }
  return std::nullopt;
}

}  // namespace

std::string SingleLine(std::string line) {
  for (char& c : line)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = ' ';
  return line;
}

std::string QuoteForError(std::string_view text) {
  constexpr size_t kLongest = 80;
  std::string out = "\"";
  for (size_t i = 0; i < text.size() && i < kLongest; ++i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (c < 0x20 || c == 0x7f) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02x", c);
      out += hex;
    } else if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else {
      out += static_cast<char>(c);
    }
  }
  if (text.size() > kLongest) out += "...";
  out += '"';
  return out;
}

std::optional<Json> ParseJsonDocument(std::string_view text, std::string_view file, std::string* error) {
  if (auto deep = TooDeepAt(text)) {
    if (error)
      *error = At(file, PositionOf(text, *deep)) + "nested deeper than " + std::to_string(kMaxJsonNesting) + " levels";
    return std::nullopt;
  }
  // The library keeps the last of repeated keys; a file that says two things is refused instead.
  try {
    Json document;
    DocumentBuilder builder(document);
    Json::sax_parse(text.begin(), text.end(), &builder);
    return document;
  } catch (const DocumentBuilder::Repeated&) {
    const std::optional<DuplicateKey> d = FindDuplicateKey(text);
    const std::optional<size_t> offset = d ? KeyOffset(text, d->key, d->occurrence) : std::nullopt;
    if (error)
      *error = (offset ? At(file, PositionOf(text, *offset)) : FilePrefix(file)) + "the key " +
               QuoteForError(d ? d->key : std::string()) + " is given twice";
    return std::nullopt;
  } catch (const Json::parse_error& e) {
    // e.byte counts from 1 and points at the character that failed.
    size_t offset = e.byte > 0 ? e.byte - 1 : 0;
    std::string what = e.what();
    // Drop the library's own "[json.exception...] parse error at line L, column C: " prefix.
    size_t column = what.find("column ");
    size_t colon = column == std::string::npos ? std::string::npos : what.find(": ", column);
    if (colon != std::string::npos) what = what.substr(colon + 2);
    if (error) *error = SingleLine(At(file, PositionOf(text, offset)) + Shortened(what));
    return std::nullopt;
  } catch (const Json::exception& e) {
    // A number too large for a double: "[json.exception.out_of_range.406] number overflow parsing '1e999'".
    std::string what = e.what();
    size_t bracket = what.find("] ");
    if (bracket != std::string::npos) what = what.substr(bracket + 2);
    std::string where = FilePrefix(file);
    size_t quote = what.find('\'');
    size_t end = quote == std::string::npos ? std::string::npos : what.find('\'', quote + 1);
    if (end != std::string::npos)
      if (size_t at = text.find(what.substr(quote + 1, end - quote - 1)); at != std::string_view::npos)
        where = At(file, PositionOf(text, at));
    if (error) *error = SingleLine(where + Shortened(what));
    return std::nullopt;
  }
}

}  // namespace tiptoe
