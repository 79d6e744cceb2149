/*
 * Serialises values by appending bytes to one string, `out_`, which grows with each call and is
 * never rewound or patched. The record methods put a record-type byte first and then their fields
 * in the fixed order the format demands, so the call order is the stream order. Multi-byte numbers
 * go through Le and text goes through String; both end in U8. Nothing here checks ids or counts
 * against what follows, so the caller must write the announced member values and elements next.
 */
#include "game/progress/nrbf/writer.h"

namespace tiptoe::nrbf {

void Writer::U8(uint8_t value) { out_.push_back(static_cast<char>(value)); }

// Least significant byte first, whatever the host's byte order: 300 in four bytes becomes 2C 01 00
// 00.
void Writer::Le(uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) U8(static_cast<uint8_t>(value >> (8 * i)));
}

void Writer::String(std::string_view text) {
  uint32_t length = static_cast<uint32_t>(text.size());
  // The length goes out seven bits at a time, low group first, with the top bit set while more
  // groups follow: 300 gives AC 02. The test sits at the end so that an empty string still writes
  // its single 0 byte.
  do {
    uint8_t b = length & 0x7F;
    length >>= 7;
    if (length) b |= 0x80;
    U8(b);
  } while (length);
  out_.append(text);
}

void Writer::TypeInfo(const MemberType& type) {
  switch (type.binary) {
    case BinaryType::Primitive:
    case BinaryType::PrimitiveArray:
      U8(static_cast<uint8_t>(type.primitive));
      break;
    case BinaryType::SystemClass:
      String(type.className);
      break;
    case BinaryType::Class:
      String(type.className);
      Int32(type.libraryId);
      break;
    // The other kinds are fully described by their kind byte and add nothing.
    default:
      break;
  }
}

void Writer::Header(int32_t rootId) {
  U8(static_cast<uint8_t>(RecordType::SerializedStreamHeader));
  Int32(rootId);
  Int32(-1);  // header id, as .NET writes it
  Int32(1);
  Int32(0);
}

void Writer::Library(int32_t id, std::string_view name) {
  U8(static_cast<uint8_t>(RecordType::BinaryLibrary));
  Int32(id);
  String(name);
}

void Writer::ClassWithMembersAndTypes(int32_t id, const ClassLayout& layout) {
  U8(static_cast<uint8_t>(layout.system ? RecordType::SystemClassWithMembersAndTypes
                                        : RecordType::ClassWithMembersAndTypes));
  Int32(id);
  String(layout.name);
  Int32(static_cast<int32_t>(layout.memberNames.size()));
  for (const std::string& name : layout.memberNames) String(name);
  // Two passes, because the format wants the kind bytes of all members together before the details
  // of the first. The count above comes from memberNames, so both vectors must have the same
  // length.
  for (const MemberType& type : layout.memberTypes) U8(static_cast<uint8_t>(type.binary));
  for (const MemberType& type : layout.memberTypes) TypeInfo(type);
  if (!layout.system) Int32(layout.libraryId);
}

void Writer::ClassWithId(int32_t id, int32_t metadataId) {
  U8(static_cast<uint8_t>(RecordType::ClassWithId));
  Int32(id);
  Int32(metadataId);
}

void Writer::MemberReference(int32_t id) {
  U8(static_cast<uint8_t>(RecordType::MemberReference));
  Int32(id);
}

void Writer::ObjectNull() { U8(static_cast<uint8_t>(RecordType::ObjectNull)); }

void Writer::ArraySinglePrimitive(int32_t id, const std::vector<int32_t>& values) {
  U8(static_cast<uint8_t>(RecordType::ArraySinglePrimitive));
  Int32(id);
  Int32(static_cast<int32_t>(values.size()));
  // The element type is stated once; the values then follow as bare four-byte numbers without
  // record bytes.
  U8(static_cast<uint8_t>(PrimitiveType::Int32));
  for (int32_t v : values) Int32(v);
}

void Writer::BinaryArraySingle(int32_t id, int32_t length, const MemberType& element) {
  U8(static_cast<uint8_t>(RecordType::BinaryArray));
  Int32(id);
  U8(static_cast<uint8_t>(BinaryArrayType::Single));
  Int32(1);
  Int32(length);
  U8(static_cast<uint8_t>(element.binary));
  TypeInfo(element);
}

void Writer::MessageEnd() { U8(static_cast<uint8_t>(RecordType::MessageEnd)); }

void Writer::Boolean(bool value) { U8(value ? 1 : 0); }
void Writer::Int32(int32_t value) { Le(static_cast<uint32_t>(value), 4); }
void Writer::Int64(int64_t value) { Le(static_cast<uint64_t>(value), 8); }

}  // namespace tiptoe::nrbf
