/*
 * Turns a progress record into JSON text and back, with the shared field table deciding names and
 * order. Encoding picks a `ToJson` overload by member type. Decoding is strict and runs in stages:
 * text size, syntax, repeated keys, field names and value types, then the numeric ranges. The
 * first stage that fails ends the decoding with an empty result and a message, so a caller never
 * gets a half-read record.
 */
#include "game/progress/player_data_json.h"

#include <limits>
#include <nlohmann/json.hpp>
#include <set>

#include "game/progress/player_data_check.h"
#include "game/progress/player_data_fields.h"

namespace tiptoe {
namespace {

using Json = nlohmann::ordered_json;

// Enumeration values are stored by name, so the text does not depend on their numbers.
template <class E>
Json EnumList(const std::vector<E>& values) {
  Json out = Json::array();
  for (E v : values) out.push_back(std::string(EnumName(v)));
  return out;
}

template <class K>
Json Map(const std::map<K, int32_t>& map) {
  Json out = Json::object();
  for (const auto& [k, v] : map) out[std::string(EnumName(k))] = v;
  return out;
}

Json ToJson(bool v) { return v; }
Json ToJson(int32_t v) { return v; }
Json ToJson(int64_t v) { return v; }
Json ToJson(SkinType v) { return std::string(EnumName(v)); }
Json ToJson(DateTime v) { return v.ToIso(); }
Json ToJson(const std::vector<int32_t>& v) { return v; }
Json ToJson(const std::vector<ItemType>& v) { return EnumList(v); }
template <class K>
Json ToJson(const std::map<K, int32_t>& v) {
  return Map(v);
}

// Reads one parsed document into a record. It keeps only a reference to the root, which must
// outlive it.
class Reader {
 public:
  explicit Reader(const Json& root) : root_(root) {}

  std::optional<PlayerData> Run(std::string* error) {
    PlayerData d;
    if (!Fields(d)) {
      if (error) *error = error_;
      return std::nullopt;
    }
    return d;
  }

 private:
  const Json& root_;
  std::string error_;

  // Returns false so that callers can report and leave in one statement. The first message wins;
  // later ones are dropped.
  bool Fail(const std::string& field, const std::string& what) {
    if (error_.empty()) error_ = "field '" + field + "': " + what;
    return false;
  }

  // Accepts whole numbers only: 3.0 is a floating-point value in JSON terms and is refused. `most`
  // must not be negative, because it is cast to unsigned below.
  bool Integer(const Json& j, const std::string& field, int64_t least, int64_t most, int64_t& out) {
    if (!j.is_number_integer()) return Fail(field, "expected an integer, found " + std::string(j.type_name()));
    // Must come before the signed read: 18446744073709551615 would turn into -1 there and pass as
    // a valid 64-bit value.
    if (j.is_number_unsigned() && j.get<uint64_t>() > static_cast<uint64_t>(most))
      return Fail(field, j.dump() + " is out of range");
    out = j.get<int64_t>();
    if (out < least || out > most) return Fail(field, j.dump() + " is out of range");
    return true;
  }
  bool I32(const Json& j, const std::string& field, int32_t& out) {
    int64_t v;
    if (!Integer(j, field, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max(), v)) return false;
    out = static_cast<int32_t>(v);
    return true;
  }
  bool I64(const Json& j, const std::string& field, int64_t& out) {
    return Integer(j, field, std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max(), out);
  }
  bool Bool(const Json& j, const std::string& field, bool& out) {
    if (!j.is_boolean()) return Fail(field, "expected true or false, found " + std::string(j.type_name()));
    out = j.get<bool>();
    return true;
  }
  bool Date(const Json& j, const std::string& field, DateTime& out) {
    if (!j.is_string()) return Fail(field, "expected a date-time text, found " + std::string(j.type_name()));
    auto t = DateTime::FromIso(j.get<std::string>());
    if (!t)
      return Fail(field, "\"" + j.get<std::string>() + "\" is no date-time of the form 2026-12-22T23:10:05.1234567");
    out = *t;
    return true;
  }
  // Inside this class the name hides the free `EnumName` that the encoding side uses; the same
  // goes for `EnumList` and `Map`.
  template <class E>
  bool EnumName(const Json& j, const std::string& field, E& out) {
    if (!j.is_string()) return Fail(field, "expected a name, found " + std::string(j.type_name()));
    auto v = EnumFromName<E>(j.get<std::string>());
    if (!v) return Fail(field, "\"" + j.get<std::string>() + "\" is no known name");
    out = *v;
    return true;
  }
  bool IntList(const Json& j, const std::string& field, std::vector<int32_t>& out) {
    if (!j.is_array()) return Fail(field, "expected an array, found " + std::string(j.type_name()));
    // Sized up front so each element is read straight into its slot. A bad third element is
    // reported as "skins[2]", and an empty array gives an empty list.
    out.resize(j.size());
    for (size_t i = 0; i < j.size(); ++i)
      if (!I32(j[i], field + "[" + std::to_string(i) + "]", out[i])) return false;
    return true;
  }
  template <class E>
  bool EnumList(const Json& j, const std::string& field, std::vector<E>& out) {
    if (!j.is_array()) return Fail(field, "expected an array, found " + std::string(j.type_name()));
    out.resize(j.size());
    for (size_t i = 0; i < j.size(); ++i)
      if (!EnumName(j[i], field + "[" + std::to_string(i) + "]", out[i])) return false;
    return true;
  }
  template <class K>
  bool Map(const Json& j, const std::string& field, std::map<K, int32_t>& out) {
    if (!j.is_object()) return Fail(field, "expected an object, found " + std::string(j.type_name()));
    for (const auto& [name, value] : j.items()) {
      K k{};
      int32_t v;
      // The key is wrapped as a JSON string so it passes through the same name lookup as a value.
      // `v` is set only once `I32` succeeds, so nothing may use it before this test.
      if (!EnumName(Json(name), field, k) || !I32(value, field + "." + name, v)) return false;
      // A parsed object holds each name once, so this can only trigger when two different names
      // stand for the same key.
      if (!out.emplace(k, v).second) return Fail(field, "key " + name + " appears twice");
    }
    return true;
  }

  // One field, by its type.
  bool Field(const Json& j, const std::string& field, bool& out) { return Bool(j, field, out); }
  bool Field(const Json& j, const std::string& field, int32_t& out) { return I32(j, field, out); }
  bool Field(const Json& j, const std::string& field, int64_t& out) { return I64(j, field, out); }
  bool Field(const Json& j, const std::string& field, SkinType& out) { return EnumName(j, field, out); }
  bool Field(const Json& j, const std::string& field, DateTime& out) { return Date(j, field, out); }
  bool Field(const Json& j, const std::string& field, std::vector<int32_t>& out) { return IntList(j, field, out); }
  bool Field(const Json& j, const std::string& field, std::vector<ItemType>& out) { return EnumList(j, field, out); }
  template <class K>
  bool Field(const Json& j, const std::string& field, std::map<K, int32_t>& out) {
    return Map(j, field, out);
  }

  // Checks the whole set of names before it reads a value: unknown names first, then missing ones.
  // "dirty" counts as unknown here because the table keeps it out of the JSON form.
  bool Fields(PlayerData& d) {
    if (!root_.is_object()) return Fail("(top)", "expected an object, found " + std::string(root_.type_name()));
    auto listed = [](const std::string& name) {
      for (const record_fields::Field& f : record_fields::Fields())
        if (f.inJson && name == f.name) return true;
      return false;
    };
    for (const auto& [name, value] : root_.items())
      if (!listed(name)) return Fail(name, "unknown field");
    // The reads below rely on this: `root_` is const, and indexing a const JSON object with an
    // absent key is undefined behaviour.
    for (const record_fields::Field& f : record_fields::Fields())
      if (f.inJson && !root_.contains(f.name)) return Fail(f.name, "missing");
    bool ok = true;
    record_fields::ForEach(d, [&](const record_fields::Field& f, auto& value) {
      // `Field` means the overloads above, chosen by the member's type, which is why the table's
      // struct is written with its namespace. Fields outside the JSON form keep the value a new
      // `PlayerData` gives them, and after a failure the remaining fields are skipped.
      ok = ok && (!f.inJson || Field(root_[f.name], f.name, value));
    });
    return ok;
  }
};

}  // namespace

std::string EncodePlayerDataJson(const PlayerData& d) {
  // Starts as null and becomes an object at the first assignment. The ordered JSON type keeps keys
  // in insertion order, so the text follows the table.
  Json j;
  record_fields::ForEach(d, [&j](const record_fields::Field& f, const auto& value) {
    if (f.inJson) j[f.name] = ToJson(value);
  });
  return j.dump(2) + "\n";
}

std::optional<PlayerData> DecodePlayerDataJson(std::string_view text, std::string* error) {
  // Tested before parsing, so an oversized text costs no parsing work. A text of exactly the limit
  // is accepted.
  if (text.size() > kMaxSaveJsonBytes) {
    if (error)
      *error =
          "JSON text of " + std::to_string(text.size()) + " bytes is larger than " + std::to_string(kMaxSaveJsonBytes);
    return std::nullopt;
  }
  // Duplicate keys: nlohmann keeps the last silently; the map check above sees one key per name,
  // so a second "gold" would win unnoticed. The parser callback refuses them instead.
  std::vector<std::set<std::string>> seen;
  std::string duplicate;
  auto callback = [&](int depth, Json::parse_event_t event, Json& parsed) {
    (void)depth;
    switch (event) {
      case Json::parse_event_t::object_start:
        // One set of names per open object, innermost last. The same name may therefore occur in
        // both "items" and another object, but not twice in one of them.
        seen.emplace_back();
        break;
      case Json::parse_event_t::object_end:
        if (!seen.empty()) seen.pop_back();
        break;
      case Json::parse_event_t::key: {
        std::string key = parsed.get<std::string>();
        // Only the first repeated key is remembered. Parsing goes on, so a syntax error further
        // along is reported in its place.
        if (!seen.empty() && !seen.back().insert(key).second && duplicate.empty()) duplicate = key;
        break;
      }
      default:
        break;
    }
    // Returning false would make the parser discard the value.
    return true;
  };
  Json root;
  try {
    root = Json::parse(text.begin(), text.end(), callback);
  } catch (const Json::exception& e) {
    if (error) *error = std::string("not JSON: ") + e.what();
    return std::nullopt;
  }
  if (!duplicate.empty()) {
    if (error) *error = "field '" + duplicate + "' appears twice";
    return std::nullopt;
  }
  std::optional<PlayerData> data = Reader(root).Run(error);
  // Needs a completely read record, and is skipped after a reader failure so that message stays. A
  // gold value of -5 is a valid integer to the reader and is refused here.
  if (data && !CheckPlayerDataRanges(*data, error)) return std::nullopt;
  return data;
}

}  // namespace tiptoe
