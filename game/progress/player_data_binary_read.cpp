/*
 * Turns the bytes of a binary save into a PlayerData. DecodePlayerDataBinary has the reader build
 * a Graph, lets a Binder copy it field by field into a fresh record, then checks the value ranges.
 * The Binder starts at the root object, pairs its members with the expected ones by name, and
 * picks the reading method by the C++ type of the field; lists and dictionaries descend further in
 * the same way. A path such as "PlayerData.items[2].key" is passed down, and the first failure is
 * recorded with it and ends the binding.
 */
#include <map>
#include <vector>

#include "game/progress/nrbf/reader.h"
#include "game/progress/player_data_binary.h"
#include "game/progress/player_data_binary_layout.h"
#include "game/progress/player_data_check.h"
#include "game/progress/player_data_fields.h"

namespace tiptoe {
namespace {

using namespace save_layout;
using nrbf::Graph;
using nrbf::Object;
using nrbf::Value;

// Maps a decoded graph onto PlayerData. Only the classes PlayerData is made of are accepted, each
// with exactly its members and, where the stream declares them, exactly their types.
class Binder {
 public:
  // Only a reference is kept, and Members hands out pointers into the graph's objects, so the
  // graph must outlive the Binder.
  explicit Binder(const Graph& g) : g_(g) {}

  std::optional<PlayerData> Run(std::string* error) {
    PlayerData d;
    // A failure may leave d half filled; it is dropped here, so the caller gets a complete record
    // or none.
    if (!Root(d)) {
      if (error) *error = error_;
      return std::nullopt;
    }
    return d;
  }

 private:
  const Graph& g_;
  std::string error_;

  // Returns false so that a check can report and leave in one statement. Only the first message is
  // kept, so an outer method that fails in turn cannot hide the cause.
  bool Fail(const std::string& path, const std::string& what) {
    if (error_.empty()) error_ = path + ": " + what;
    return false;
  }

  std::string Describe(const Object* o) const {
    if (!o) return "nothing";
    switch (o->kind) {
      case Object::Kind::String:
        return "a string";
      case Object::Kind::Array:
        return "an array";
      case Object::Kind::Class: {
        const ClassLayout& l = g_.LayoutOf(*o);
        return "class " + l.name + (l.system ? std::string() : " of library \"" + g_.LibraryOf(l) + "\"");
      }
    }
    return "an object";
  }
  std::string Describe(const Value& v) const {
    if (v.kind == Value::Kind::Null) return "null";
    if (v.kind == Value::Kind::Primitive) return "a " + std::string(nrbf::PrimitiveTypeName(v.primitive)) + " value";
    return Describe(g_.Resolve(v));
  }

  // Library ids are chosen by whoever wrote the stream, so the id is looked up and the name
  // compared; kGameLibraryId in the expected type plays no part.
  bool IsGameLibrary(const MemberType& t) const {
    auto it = g_.libraries.find(t.libraryId);
    return it != g_.libraries.end() && it->second == kGameLibraryName;
  }

  bool SameType(const MemberType& actual, const MemberType& expected) const {
    if (actual.binary != expected.binary) return false;
    switch (expected.binary) {
      case BinaryType::Primitive:
      case BinaryType::PrimitiveArray:
        return actual.primitive == expected.primitive;
      case BinaryType::SystemClass:
        return actual.className == expected.className;
      case BinaryType::Class:
        return actual.className == expected.className && IsGameLibrary(actual);
      default:
        return true;
    }
  }

  // The object of class `name` (a system class when `system`) that the slot holds.
  const Object* ClassObject(const Value& v, const std::string& path, const std::string& name, bool system) {
    const Object* o = g_.Resolve(v);
    if (o && o->kind == Object::Kind::Class) {
      const ClassLayout& l = g_.LayoutOf(*o);
      if (l.name == name && l.system == system && (system || g_.LibraryOf(l) == kGameLibraryName)) return o;
    }
    Fail(path, "expected class " + name + ", found " + Describe(v));
    return nullptr;
  }

  // One member that a class must or may have. The name is borrowed, so its string must live as
  // long as the list; an optional member may be absent, but is still type-checked when declared.
  struct Expected {
    const char* name;
    MemberType type;
    bool optional = false;
  };

  // The member values of `o` in the order of `expected`; null pointers for absent optional ones.
  bool Members(const Object& o, const std::string& path, const std::vector<Expected>& expected,
               std::vector<const Value*>& out) {
    // Members are matched by name, so the stream's order does not matter: a record with _size,
    // _items, _version still fills out as _items, _size, _version. The values run parallel to
    // memberNames, hence the shared index i.
    const ClassLayout& l = g_.LayoutOf(o);
    out.assign(expected.size(), nullptr);
    for (size_t i = 0; i < l.memberNames.size(); ++i) {
      size_t k = 0;
      while (k < expected.size() && l.memberNames[i] != expected[k].name) ++k;
      if (k == expected.size()) return Fail(path, "unknown member '" + l.memberNames[i] + "' in " + l.name);
      // Without this test a repeated name would silently replace the earlier value.
      if (out[k]) return Fail(path, "member '" + l.memberNames[i] + "' appears twice");
      if (l.hasTypes && !SameType(l.memberTypes[i], expected[k].type))
        return Fail(path + "." + expected[k].name, "declared with the wrong type");
      out[k] = &o.values[i];
    }
    for (size_t k = 0; k < expected.size(); ++k)
      if (!out[k] && !expected[k].optional)
        return Fail(path, "member '" + std::string(expected[k].name) + "' is missing");
    return true;
  }

  // The primitive type must match exactly, with no widening: an Int32 value is refused where Int64
  // is expected. bits is written only on success.
  bool Prim(const Value& v, const std::string& path, PrimitiveType type, uint64_t& bits) {
    if (v.kind != Value::Kind::Primitive || v.primitive != type)
      return Fail(path, "expected " + std::string(nrbf::PrimitiveTypeName(type)));
    bits = v.bits;
    return true;
  }
  bool Bool(const Value& v, const std::string& path, bool& out) {
    uint64_t b;
    if (!Prim(v, path, PrimitiveType::Boolean, b)) return false;
    out = b != 0;
    return true;
  }
  bool I32(const Value& v, const std::string& path, int32_t& out) {
    uint64_t b;
    if (!Prim(v, path, PrimitiveType::Int32, b)) return false;
    // Keeps the low 32 bits and reads them as signed, so 0xFFFFFFFF becomes -1.
    out = static_cast<int32_t>(static_cast<uint32_t>(b));
    return true;
  }
  bool I64(const Value& v, const std::string& path, int64_t& out) {
    uint64_t b;
    if (!Prim(v, path, PrimitiveType::Int64, b)) return false;
    out = static_cast<int64_t>(b);
    return true;
  }
  bool Date(const Value& v, const std::string& path, DateTime& out) {
    uint64_t b;
    if (!Prim(v, path, PrimitiveType::DateTime, b)) return false;
    // The two top bits are the kind (unspecified, UTC, local, local in the repeated DST hour);
    // the game keeps local wall-clock ticks.
    int64_t ticks = static_cast<int64_t>(b & 0x3FFF'FFFF'FFFF'FFFFULL);
    // The mask has cleared the sign bit, so ticks cannot be negative and only the upper bound
    // needs a test.
    if (ticks > kMaxDateTimeTicks) return Fail(path, "date-time ticks " + std::to_string(ticks) + " out of range");
    out.ticks = ticks;
    return true;
  }

  template <class E>
  bool Enum(const Value& v, const std::string& path, E& out) {
    // An enumeration is an object of its own class with the single Int32 member value__, not a
    // bare number in the slot.
    const Object* o = ClassObject(v, path, EnumClass<E>(), false);
    if (!o) return false;
    std::vector<const Value*> m;
    if (!Members(*o, path, {{"value__", Primitive(PrimitiveType::Int32)}}, m)) return false;
    int32_t number;
    if (!I32(*m[0], path, number)) return false;
    auto value = EnumFromNumber<E>(number);
    if (!value) return Fail(path, std::to_string(number) + " is no " + EnumClass<E>() + " value");
    out = *value;
    return true;
  }

  // List`1: _items (capacity, possibly longer than the list), _size, _version.
  const Object* ListItems(const Value& v, const std::string& path, const std::string& element,
                          const MemberType& itemsType, int32_t& size) {
    const Object* o = ClassObject(v, path, ListName(element), true);
    if (!o) return nullptr;
    std::vector<const Value*> m;
    if (!Members(*o, path,
                 {{"_items", itemsType},
                  {"_size", Primitive(PrimitiveType::Int32)},
                  {"_version", Primitive(PrimitiveType::Int32)}},
                 m))
      return nullptr;
    // _version must be present as an Int32, but its value is not used.
    int32_t version;
    if (!I32(*m[1], path + "._size", size) || !I32(*m[2], path + "._version", version)) return nullptr;
    const Object* items = g_.Resolve(*m[0]);
    if (!items || items->kind != Object::Kind::Array) {
      Fail(path + "._items", "expected an array, found " + Describe(*m[0]));
      return nullptr;
    }
    // The negative test comes first because the cast would turn -1 into a huge size. With an array
    // of 4, a _size of 3 is accepted and a _size of 5 is refused.
    if (size < 0 || static_cast<size_t>(size) > items->values.size()) {
      Fail(path + "._size", std::to_string(size) + " does not fit an array of " + std::to_string(items->values.size()));
      return nullptr;
    }
    return items;
  }

  bool IntList(const Value& v, const std::string& path, std::vector<int32_t>& out) {
    out.clear();
    if (v.kind == Value::Kind::Null) return true;  // .NET writes a list that was never created as null
    int32_t size;
    const Object* items =
        ListItems(v, path, Int32Type(), {BinaryType::PrimitiveArray, PrimitiveType::Int32, {}, 0}, size);
    if (!items) return false;
    // The declared type of _items is checked only when the record has types, so the array's own
    // element type is checked in either case. The elements are then read without testing each one.
    if (!SameType(items->element, Primitive(PrimitiveType::Int32)))
      return Fail(path + "._items", "expected an array of Int32");
    out.reserve(static_cast<size_t>(size));
    for (int32_t i = 0; i < size; ++i)
      out.push_back(static_cast<int32_t>(static_cast<uint32_t>(items->values[i].bits)));
    return true;
  }

  template <class E>
  bool EnumList(const Value& v, const std::string& path, std::vector<E>& out) {
    out.clear();
    if (v.kind == Value::Kind::Null) return true;
    const std::string element = EnumClass<E>();
    int32_t size;
    // The _items member is declared as class "ItemType[]", while the array object names its
    // element type, "ItemType"; the two checks differ by the brackets.
    const Object* items = ListItems(v, path, GameType(element), GameClass(element + "[]"), size);
    if (!items) return false;
    if (!SameType(items->element, GameClass(element))) return Fail(path + "._items", "expected an array of " + element);
    out.resize(static_cast<size_t>(size));
    // Elements past _size are spare capacity, never read.
    for (int32_t i = 0; i < size; ++i)
      if (!Enum(items->values[i], path + "[" + std::to_string(i) + "]", out[i])) return false;
    return true;
  }

  template <class K>
  bool Map(const Value& v, const std::string& path, std::map<K, int32_t>& out) {
    out.clear();
    if (v.kind == Value::Kind::Null) return true;
    const std::string key = GameType(EnumClass<K>());
    const Object* o = ClassObject(v, path, DictionaryName(key), true);
    if (!o) return false;
    // The comparer's declared type is its own class; which of the three it is depends on the
    // runtime that wrote the file, so it is checked on the object below.
    std::vector<const Value*> m;
    const ClassLayout& l = g_.LayoutOf(*o);
    // This default gives way to whatever system class the stream declares, so Members then
    // compares that type with itself and passes. If the declaration is of another kind, the
    // default stays and Members refuses it.
    MemberType comparerType = SystemClass(ComparerName("EnumEqualityComparer", key));
    for (size_t i = 0; l.hasTypes && i < l.memberNames.size(); ++i)
      if (l.memberNames[i] == "Comparer" && l.memberTypes[i].binary == BinaryType::SystemClass)
        comparerType = l.memberTypes[i];
    if (!Members(*o, path,
                 {{"Version", Primitive(PrimitiveType::Int32)},
                  {"Comparer", comparerType},
                  {"HashSize", Primitive(PrimitiveType::Int32)},
                  {"KeyValuePairs", SystemClass(PairName(key) + "[]"), true}},
                 m))
      return false;
    int32_t version, hashSize;
    if (!I32(*m[0], path + ".Version", version) || !I32(*m[2], path + ".HashSize", hashSize)) return false;
    if (!Comparer(*m[1], path + ".Comparer", key)) return false;
    if (hashSize < 0) return Fail(path + ".HashSize", "is negative");
    // Only an empty dictionary may leave KeyValuePairs out: HashSize 0 gives an empty map,
    // HashSize 3 is an error.
    if (!m[3]) {
      if (hashSize != 0) return Fail(path, "HashSize " + std::to_string(hashSize) + " without KeyValuePairs");
      return true;
    }
    const Object* pairs = g_.Resolve(*m[3]);
    if (!pairs || pairs->kind != Object::Kind::Array || !SameType(pairs->element, SystemClass(PairName(key))))
      return Fail(path + ".KeyValuePairs", "expected an array of " + PairName(key) + ", found " + Describe(*m[3]));
    // HashSize is the size of the hash table, not the number of pairs, so the two are compared
    // only at zero: 7 with 2 pairs is accepted.
    if (hashSize == 0 && !pairs->values.empty())
      return Fail(path + ".HashSize", "is 0 while there are " + std::to_string(pairs->values.size()) + " pairs");
    for (size_t i = 0; i < pairs->values.size(); ++i) {
      const std::string at = path + "[" + std::to_string(i) + "]";
      const Object* pair = ClassObject(pairs->values[i], at, PairName(key), true);
      if (!pair) return false;
      std::vector<const Value*> kv;
      if (!Members(*pair, at, {{"key", GameClass(EnumClass<K>())}, {"value", Primitive(PrimitiveType::Int32)}}, kv))
        return false;
      K k{};
      int32_t value;
      if (!Enum(*kv[0], at + ".key", k) || !I32(*kv[1], at + ".value", value)) return false;
      // emplace leaves an existing entry alone and reports false, so a repeated key is an error
      // and the first value does not win unnoticed.
      if (!out.emplace(k, value).second) return Fail(at, "key " + std::string(EnumName(k)) + " appears twice");
    }
    return true;
  }

  // The comparer is only recognised and nothing is taken from it, because std::map orders its keys
  // itself.
  bool Comparer(const Value& v, const std::string& path, const std::string& key) {
    const Object* o = g_.Resolve(v);
    if (o && o->kind == Object::Kind::Class) {
      const ClassLayout& l = g_.LayoutOf(*o);
      // .NET 4 gives Int32 enumerations an EnumEqualityComparer; other runtimes and other
      // enumerations get an ObjectEqualityComparer. Both compare enumeration values alike.
      for (const char* kind : {"EnumEqualityComparer", "ObjectEqualityComparer"})
        if (l.system && l.name == ComparerName(kind, key)) {
          // Members would be state that nothing here reads, so such a comparer is refused instead
          // of being half understood.
          if (!l.memberNames.empty()) return Fail(path, l.name + " has members");
          return true;
        }
    }
    return Fail(path, "expected an equality comparer for " + key + ", found " + Describe(v));
  }

  // One member of the root, by its type.
  bool Member(const Value& v, const std::string& path, bool& out) { return Bool(v, path, out); }
  // These overloads are the dispatch for Root: the field's C++ type picks the method, and a field
  // type without an overload does not compile.
  bool Member(const Value& v, const std::string& path, int32_t& out) { return I32(v, path, out); }
  bool Member(const Value& v, const std::string& path, int64_t& out) { return I64(v, path, out); }
  bool Member(const Value& v, const std::string& path, SkinType& out) { return Enum(v, path, out); }
  bool Member(const Value& v, const std::string& path, DateTime& out) { return Date(v, path, out); }
  bool Member(const Value& v, const std::string& path, std::vector<int32_t>& out) { return IntList(v, path, out); }
  bool Member(const Value& v, const std::string& path, std::vector<ItemType>& out) { return EnumList(v, path, out); }
  template <class K>
  bool Member(const Value& v, const std::string& path, std::map<K, int32_t>& out) {
    return Map(v, path, out);
  }

  bool Root(PlayerData& d) {
    const Object* root = g_.Root();
    const std::string path = "PlayerData";
    if (!root || root->kind != Object::Kind::Class)
      return Fail("root", "expected class PlayerData, found " + Describe(root));
    const ClassLayout& l = g_.LayoutOf(*root);
    if (l.name != "PlayerData" || l.system || g_.LibraryOf(l) != kGameLibraryName)
      return Fail("root", "expected class PlayerData of library \"" + std::string(kGameLibraryName) + "\", found " +
                              Describe(root));
    const ClassLayout& expected = RootLayout();
    std::vector<Expected> fields;
    // The borrowed c_str pointers stay valid because RootLayout returns a static object. No field
    // is marked optional, so each one must be in the stream.
    for (size_t i = 0; i < expected.memberNames.size(); ++i)
      fields.push_back({expected.memberNames[i].c_str(), expected.memberTypes[i]});
    std::vector<const Value*> m;
    if (!Members(*root, path, fields, m)) return false;
    size_t i = 0;
    bool ok = true;
    // m follows RootLayout, which was built by the same ForEach, so i picks the value of the field
    // being visited. After a failure the walk goes on, but ok keeps later fields from being read.
    record_fields::ForEach(d, [&](const record_fields::Field& f, auto& value) {
      ok = ok && Member(*m[i], path + "." + f.name, value);
      ++i;
    });
    return ok;
  }
};

// Member types of the classes PlayerData is made of, for records written without them.

}  // namespace

std::optional<PlayerData> DecodePlayerDataBinary(std::string_view bytes, std::string* error) {
  nrbf::ReadLimits limits;
  limits.maxBytes = kMaxSaveFileBytes;
  // BareMember tells the reader which members are bare primitives in class records without member
  // types. On failure the reader's own message stays in error.
  std::optional<Graph> graph = nrbf::ReadGraph(bytes, error, limits, BareMember);
  if (!graph) return std::nullopt;
  std::optional<PlayerData> data = Binder(*graph).Run(error);
  // Ranges are checked on the finished record and only if binding succeeded, so the Binder's
  // message is not replaced.
  if (data && !CheckPlayerDataRanges(*data, error)) return std::nullopt;
  return data;
}

}  // namespace tiptoe
