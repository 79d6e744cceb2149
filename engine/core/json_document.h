#pragma once
// Parsing the JSON files the game reads (scenes, prefabs, lists, data tables, settings, replays)
// with one set of bounds and one error style: one line, "<file>: line L, column C: <what>". A key
// given twice in one object is refused, as is a number too large for a double and nesting deeper
// than kMaxJsonNesting, so that no reader silently keeps one of two values or aborts on a number.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace tiptoe {

using Json = nlohmann::ordered_json;

// Deepest nesting of arrays and objects a data file may have; keeps every later walk shallow.
inline constexpr int kMaxJsonNesting = 100;

// The document, or nothing with the reason (prefixed by `file` unless it is empty) in `error`.
std::optional<Json> ParseJsonDocument(std::string_view text, std::string_view file, std::string* error);

// `text` quoted for an error line: control characters escaped, long texts cut.
std::string QuoteForError(std::string_view text);

// `line` with every control character replaced, so that an error stays one line.
std::string SingleLine(std::string line);

}  // namespace tiptoe
