#pragma once
// Writes the records of a .NET binary object-graph stream. It knows the byte layout of each record
// kind; which records make up a graph is the caller's business.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/progress/nrbf/records.h"

namespace tiptoe::nrbf {

class Writer {
 public:
  void Header(int32_t rootId);
  void Library(int32_t id, std::string_view name);
  // SystemClassWithMembersAndTypes or ClassWithMembersAndTypes, after `layout.system`. The member
  // values follow.
  void ClassWithMembersAndTypes(int32_t id, const ClassLayout& layout);
  void ClassWithId(int32_t id, int32_t metadataId);
  void MemberReference(int32_t id);
  void ObjectNull();
  void ArraySinglePrimitive(int32_t id, const std::vector<int32_t>& values);
  // A single-dimension BinaryArray of a class type; its elements follow.
  void BinaryArraySingle(int32_t id, int32_t length, const MemberType& element);
  void MessageEnd();

  // Raw member values of primitive members.
  void Boolean(bool value);
  void Int32(int32_t value);
  void Int64(int64_t value);

  const std::string& bytes() const { return out_; }

 private:
  void U8(uint8_t value);
  void Le(uint64_t value, int bytes);
  void String(std::string_view text);
  void TypeInfo(const MemberType& type);

  std::string out_;
};

}  // namespace tiptoe::nrbf
