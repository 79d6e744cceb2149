#pragma once
// The vocabulary of the .NET binary object-graph format (BinaryFormatter's stream): record kinds,
// member type kinds, primitive kinds, and the decoded graph the reader hands out.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tiptoe::nrbf {

enum class RecordType : uint8_t {
  SerializedStreamHeader = 0,
  ClassWithId = 1,
  SystemClassWithMembers = 2,
  ClassWithMembers = 3,
  SystemClassWithMembersAndTypes = 4,
  ClassWithMembersAndTypes = 5,
  BinaryObjectString = 6,
  BinaryArray = 7,
  MemberPrimitiveTyped = 8,
  MemberReference = 9,
  ObjectNull = 10,
  MessageEnd = 11,
  BinaryLibrary = 12,
  ObjectNullMultiple256 = 13,
  ObjectNullMultiple = 14,
  ArraySinglePrimitive = 15,
  ArraySingleObject = 16,
  ArraySingleString = 17,
  MethodCall = 21,
  MethodReturn = 22,
};

enum class BinaryType : uint8_t {
  Primitive = 0,
  String = 1,
  Object = 2,
  SystemClass = 3,
  Class = 4,
  ObjectArray = 5,
  StringArray = 6,
  PrimitiveArray = 7,
};

enum class PrimitiveType : uint8_t {
  Boolean = 1,
  Byte = 2,
  Char = 3,
  Decimal = 5,
  Double = 6,
  Int16 = 7,
  Int32 = 8,
  Int64 = 9,
  SByte = 10,
  Single = 11,
  TimeSpan = 12,
  DateTime = 13,
  UInt16 = 14,
  UInt32 = 15,
  UInt64 = 16,
  Null = 17,
  String = 18,
};

enum class BinaryArrayType : uint8_t {
  Single = 0,
  Jagged = 1,
  Rectangular = 2,
  SingleOffset = 3,
  JaggedOffset = 4,
  RectangularOffset = 5,
};

std::string_view RecordTypeName(uint8_t code);
std::string_view PrimitiveTypeName(PrimitiveType type);
// Bytes of a fixed-size primitive; 0 for Char and Decimal (variable) and for codes that are no
// primitive value (Null, String, unknown).
size_t PrimitiveSize(PrimitiveType type);

// How a member (or an array element) is declared: its kind plus the extra information of that kind.
struct MemberType {
  BinaryType binary = BinaryType::Object;
  PrimitiveType primitive = PrimitiveType::Null;  // Primitive and PrimitiveArray
  std::string className;                          // SystemClass and Class
  int32_t libraryId = 0;                          // Class

  friend bool operator==(const MemberType&, const MemberType&) = default;
};

// The shape of a class record, shared by every later record that reuses it by id.
struct ClassLayout {
  std::string name;
  std::vector<std::string> memberNames;
  bool hasTypes = false;
  std::vector<MemberType> memberTypes;  // empty unless hasTypes
  // Without member types: the primitive type of each member .NET wrote as bare bytes, Null for
  // members written as records.
  std::vector<PrimitiveType> barePrimitives;
  bool system = false;  // from the core library (no library id)
  int32_t libraryId = 0;
};

// One slot of a class (member) or of an array (element).
struct Value {
  enum class Kind : uint8_t { Null, Primitive, Reference, Inline };
  Kind kind = Kind::Null;
  PrimitiveType primitive = PrimitiveType::Null;
  uint64_t bits = 0;  // primitive value, little-endian bits widened to 64
  int32_t id = 0;     // Reference: the object id it points to
  size_t index = 0;   // Inline: index of the object in Graph::objects
};

struct Object {
  enum class Kind : uint8_t { Class, String, Array };
  Kind kind = Kind::Class;
  int32_t id = 0;
  size_t layout = 0;          // Class: index into Graph::layouts
  MemberType element;         // Array: declared element type
  std::vector<Value> values;  // Class: members in layout order; Array: elements
};

struct Graph {
  int32_t rootId = 0;
  std::vector<ClassLayout> layouts;
  std::vector<Object> objects;
  std::unordered_map<int32_t, size_t> byId;            // object id -> index in objects
  std::unordered_map<int32_t, std::string> libraries;  // library id -> name

  const Object* Root() const { return Find(rootId); }
  const Object* Find(int32_t id) const {
    auto it = byId.find(id);
    return it == byId.end() ? nullptr : &objects[it->second];
  }
  // The object a slot holds, inline or by reference; nothing for nulls and primitives.
  const Object* Resolve(const Value& value) const {
    if (value.kind == Value::Kind::Inline) return &objects[value.index];
    if (value.kind == Value::Kind::Reference) return Find(value.id);
    return nullptr;
  }
  const ClassLayout& LayoutOf(const Object& object) const { return layouts[object.layout]; }
  // The library a class belongs to; empty for system classes.
  std::string LibraryOf(const ClassLayout& layout) const {
    if (layout.system) return {};
    auto it = libraries.find(layout.libraryId);
    return it == libraries.end() ? std::string() : it->second;
  }
};

}  // namespace tiptoe::nrbf
