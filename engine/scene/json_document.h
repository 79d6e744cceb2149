#pragma once
// Parsing the JSON of scene, prefab and list files with the bounds and the error style of the
// scene loader: one line, "<file>: line L, column C: <what>".
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/component.h"  // type_info.h alone does not compile

namespace tiptoe {

// Deepest nesting of arrays and objects a data file may have; keeps every later walk shallow.
inline constexpr int kMaxJsonNesting = 100;

// The document, or nothing with the reason (prefixed by `file`) in `error`.
std::optional<Json> ParseJsonDocument(std::string_view text, std::string_view file, std::string* error);

// `text` quoted for an error line: control characters escaped, long texts cut.
std::string QuoteForError(std::string_view text);

// `line` with every control character replaced, so that an error stays one line.
std::string SingleLine(std::string line);

}  // namespace tiptoe
