#pragma once
// Checked reading of the JSON data assets. An asset is outside input to the game like any file:
// every field is checked for presence, type and range, and the error names the field's path.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>

namespace tiptoe {

using Json = nlohmann::ordered_json;

class AssetError : public std::runtime_error {
 public:
  explicit AssetError(const std::string& message) : std::runtime_error(message) {}
};

// `where` is the path of `object` inside the asset ("rewards[3]"), used in the messages.
const Json& JsonMember(const Json& object, std::string_view key, std::string_view where);
int32_t JsonIntValue(const Json& value, std::string_view where);
int32_t JsonInt(const Json& object, std::string_view key, std::string_view where);
float JsonFloat(const Json& object, std::string_view key, std::string_view where);
bool JsonBool(const Json& object, std::string_view key, std::string_view where);
std::string JsonString(const Json& object, std::string_view key, std::string_view where);
const Json& JsonArray(const Json& object, std::string_view key, std::string_view where);
void RequireObject(const Json& value, std::string_view where);

std::string JsonPath(std::string_view where, std::string_view key);
std::string JsonPath(std::string_view where, std::string_view key, size_t index);

// A float written with its shortest decimal form, so 0.05f is stored as 0.05 and reads back as
// the same float.
Json FloatToJson(float value);

// Parses the text of an asset; AssetError, saying where, when it is not JSON or gives a key twice.
Json ParseJson(std::string_view text);

// Longest list a table asset may hold; a larger one is refused rather than allocated.
inline constexpr size_t kMaxAssetListSize = 1'000'000;

}  // namespace tiptoe
