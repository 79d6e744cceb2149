/*
 * Turns parsed JSON into checked C++ values and throws AssetError at the first thing that does not
 * fit. The typed readers fetch their value through JsonMember, which first makes sure that the
 * parent is an object and has the key, and then test type and range. Messages start with the path
 * built by JsonPath, so callers pass the parent's path down as where.
 */
#include "game/config/json_fields.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

#include "engine/core/json_document.h"

namespace tiptoe {
namespace {

// Being noreturn, it lets JsonIntValue end in a call to it without a return value.
[[noreturn]] void Fail(std::string_view where, std::string_view key, std::string_view what) {
  throw AssetError(JsonPath(where, key) + ": " + std::string(what));
}

}  // namespace

std::string JsonPath(std::string_view where, std::string_view key) {
  // An empty part drops the dot: "rewards[3]" and "level" give "rewards[3].level", while an empty
  // where gives just "level".
  if (where.empty()) return std::string(key);
  if (key.empty()) return std::string(where);
  return std::string(where) + "." + std::string(key);
}

std::string JsonPath(std::string_view where, std::string_view key, size_t index) {
  return JsonPath(where, key) + "[" + std::to_string(index) + "]";
}

void RequireObject(const Json& value, std::string_view where) {
  if (!value.is_object())
    throw AssetError((where.empty() ? std::string("the asset") : std::string(where)) + ": not an object");
}

const Json& JsonMember(const Json& object, std::string_view key, std::string_view where) {
  RequireObject(object, where);
  auto it = object.find(key);
  if (it == object.end()) Fail(where, key, "missing");
  // The reference points into object, so it must not outlive it.
  return *it;
}

int32_t JsonIntValue(const Json& value, std::string_view where) {
  // Unsigned values go first because is_number_integer() is true for them too. Read as int64_t,
  // 18446744073709551615 would become -1 and pass the range check below.
  if (value.is_number_unsigned()) {
    auto v = value.get<uint64_t>();
    if (v > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) Fail(where, "", "out of range");
    return static_cast<int32_t>(v);
  }
  if (value.is_number_integer()) {
    auto v = value.get<int64_t>();
    if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
      Fail(where, "", "out of range");
    return static_cast<int32_t>(v);
  }
  Fail(where, "", "not a whole number");
}

int32_t JsonInt(const Json& object, std::string_view key, std::string_view where) {
  // The full path goes in as where, since JsonIntValue reports with an empty key.
  return JsonIntValue(JsonMember(object, key, where), JsonPath(where, key));
}

float JsonFloat(const Json& object, std::string_view key, std::string_view where) {
  const Json& value = JsonMember(object, key, where);
  if (!value.is_number()) Fail(where, key, "not a number");
  double v = value.get<double>();
  // Checked as a double, because converting a value beyond the float range is undefined.
  if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max()) Fail(where, key, "out of range");
  return static_cast<float>(v);
}

bool JsonBool(const Json& object, std::string_view key, std::string_view where) {
  const Json& value = JsonMember(object, key, where);
  if (!value.is_boolean()) Fail(where, key, "not true or false");
  return value.get<bool>();
}

std::string JsonString(const Json& object, std::string_view key, std::string_view where) {
  const Json& value = JsonMember(object, key, where);
  if (!value.is_string()) Fail(where, key, "not a text");
  return value.get<std::string>();
}

const Json& JsonArray(const Json& object, std::string_view key, std::string_view where) {
  const Json& value = JsonMember(object, key, where);
  if (!value.is_array()) Fail(where, key, "not a list");
  if (value.size() > kMaxAssetListSize) Fail(where, key, "too many entries");
  return value;
}

Json FloatToJson(float value) {
  char buffer[64];
  // Without a precision, to_chars writes the fewest digits that still identify the float. Widening
  // 0.05f directly would store about 0.0500000007; going through the text "0.05" stores the double
  // 0.05.
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  if (ec != std::errc()) return static_cast<double>(value);
  double shortest = 0;
  std::from_chars(buffer, end, shortest);
  return shortest;
}

Json ParseJson(std::string_view text) {
  std::string error;
  std::optional<Json> parsed = ParseJsonDocument(text, "", &error);
  if (!parsed) throw AssetError(error);
  return std::move(*parsed);
}

}  // namespace tiptoe
