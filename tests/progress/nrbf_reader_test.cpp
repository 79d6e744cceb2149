// The object-graph reader on record forms our writer never uses but .NET's may, and on broken
// streams.
#include <gtest/gtest.h>

#include "game/progress/nrbf/reader.h"
#include "stream_builder.h"

namespace tiptoe::nrbf {
namespace {

// Puts streams together record by record with StreamBuilder, reads them, and walks the resulting
// graph from Root, using Resolve for values that lead to other objects and Find for objects by id.
// Read wraps ReadGraph with default limits and no knowledge of bare members, and supplies a
// throwaway error string when the caller passes none. The first tests cover record forms that must
// be accepted; the table and Nested then cover broken streams and the nesting limit.
std::optional<Graph> Read(const StreamBuilder& b, std::string* error = nullptr, const ReadLimits& limits = {},
                          const BareMembers& bare = {}) {
  std::string ignored;
  return ReadGraph(b.bytes, error ? error : &ignored, limits, bare);
}

TEST(NrbfReader, ReadsUntypedClassesAndReusedLayouts) {
  // ClassWithMembers: every value is a record of its own, primitives as MemberPrimitiveTyped.
  StreamBuilder b;
  b.Header().Library(2, "Game");
  // After the kind byte come object id 1, the class name, the member count 2 with both names, and
  // the library id 2.
  b.U8(3).I32(1).Str("Pair").I32(2).Str("a").Str("b").I32(2);
  b.U8(8).U8(8).I32(-5);                       // a = Int32 -5
  b.U8(1).I32(3).I32(1);                       // b = a nested Pair reusing the layout of object 1
  b.U8(8).U8(1).U8(1);                         //   a = true
  b.U8(10);                                    //   b = null
  b.U8(2).I32(4).Str("System.Marker").I32(0);  // a system class without members, top level
  b.End();
  std::string error;
  std::optional<Graph> g = Read(b, &error);
  ASSERT_TRUE(g) << error;
  const Object* root = g->Root();
  ASSERT_TRUE(root);
  EXPECT_EQ(g->LayoutOf(*root).name, "Pair");
  EXPECT_EQ(g->LibraryOf(g->LayoutOf(*root)), "Game");
  ASSERT_EQ(root->values.size(), 2u);
  EXPECT_EQ(root->values[0].primitive, PrimitiveType::Int32);
  // `bits` holds the raw value, so the cast takes its low 32 bits and reads them as signed to get
  // -5 back.
  EXPECT_EQ(static_cast<int32_t>(root->values[0].bits), -5);
  const Object* inner = g->Resolve(root->values[1]);
  ASSERT_TRUE(inner);
  EXPECT_EQ(inner->id, 3);
  EXPECT_EQ(g->LayoutOf(*inner).name, "Pair");
  EXPECT_EQ(inner->values[0].primitive, PrimitiveType::Boolean);
  EXPECT_EQ(inner->values[0].bits, 1u);
  EXPECT_EQ(inner->values[1].kind, Value::Kind::Null);
  // Nothing refers to object 4, so it is looked up by id instead of from the root.
  const Object* marker = g->Find(4);
  ASSERT_TRUE(marker);
  EXPECT_TRUE(g->LayoutOf(*marker).system);
}

TEST(NrbfReader, ReadsBarePrimitivesOfClassesItKnows) {
  // As .NET writes with TypesWhenNeeded: the class tells no member types, primitives are bare.
  BareMembers known = [](std::string_view cls, std::string_view library,
                         std::string_view member) -> std::optional<PrimitiveType> {
    if (cls != "Pair" || library != "Game") return std::nullopt;
    if (member == "flag") return PrimitiveType::Boolean;
    if (member == "count") return PrimitiveType::Int64;
    // Null says that the member is known but is no bare primitive: its value comes as a record.
    if (member == "next") return PrimitiveType::Null;
    return std::nullopt;
  };
  StreamBuilder b;
  b.Header().Library(2, "Game");
  b.U8(3).I32(1).Str("Pair").I32(3).Str("count").Str("next").Str("flag").I32(2);
  // No kind byte precedes a primitive here. The outer count is 2^33, which 32 bits could not hold;
  // next opens object 3 with the layout of object 1, whose own count is 5, next null (10) and flag
  // 0. The last 1 is the outer flag, read after the nested object is complete.
  b.I64(1LL << 33).U8(1).I32(3).I32(1).I64(5).U8(10).U8(0).U8(1);  // nested Pair via ClassWithId
  b.End();
  std::string error;
  std::optional<Graph> g = Read(b, &error, {}, known);
  ASSERT_TRUE(g) << error;
  const Object* root = g->Root();
  EXPECT_EQ(root->values[0].bits, 1ULL << 33);
  EXPECT_EQ(root->values[2].primitive, PrimitiveType::Boolean);
  EXPECT_EQ(root->values[2].bits, 1u);
  const Object* inner = g->Resolve(root->values[1]);
  ASSERT_TRUE(inner);
  EXPECT_EQ(inner->values[0].bits, 5u);
  EXPECT_EQ(inner->values[1].kind, Value::Kind::Null);
  EXPECT_EQ(inner->values[2].bits, 0u);

  StreamBuilder unknown;
  unknown.Header().Library(2, "Game").U8(3).I32(1).Str("Pair").I32(1).Str("colour").I32(2).U8(1).End();
  EXPECT_FALSE(Read(unknown, &error, {}, known));
  EXPECT_NE(error.find("'colour'"), std::string::npos) << error;
}

TEST(NrbfReader, ReadsObjectArraysWithNullRunsStringsAndForwardReferences) {
  StreamBuilder b;
  b.Header();
  // The nine slots fill up as 3 nulls, the string, the reference, 2 nulls, the Int64 and 1 null: 3
  // + 1 + 1 + 2 + 1 + 1 = 9.
  b.U8(16).I32(1).I32(9);        // object[9]
  b.U8(13).U8(3);                // 3 nulls (ObjectNullMultiple256)
  b.U8(6).I32(2).Str("hi");      // a string
  b.U8(9).I32(5);                // forward reference to object 5
  b.U8(14).I32(2);               // 2 nulls (ObjectNullMultiple)
  b.U8(8).U8(9).I64(1LL << 40);  // Int64
  b.U8(10);                      // null
  b.U8(17).I32(5).I32(2);        // string[2], defined after its use
  b.U8(6).I32(6).Str("x");
  b.U8(9).I32(2);                                  // the same string object again
  b.U8(7).I32(7).U8(0).I32(1).I32(3).U8(0).U8(7);  // BinaryArray of 3 Int16
  // Low byte first: 01 00 is 1, FF FF is -1 and FF 7F is 32767.
  b.U8(1).U8(0).U8(0xFF).U8(0xFF).U8(0xFF).U8(0x7F);
  b.End();
  std::string error;
  std::optional<Graph> g = Read(b, &error);
  ASSERT_TRUE(g) << error;
  const Object* array = g->Root();
  ASSERT_TRUE(array);
  ASSERT_EQ(array->values.size(), 9u);
  // A null run takes one slot per null, so the indexes count elements, not records.
  for (size_t i : {0u, 1u, 2u, 5u, 6u, 8u}) EXPECT_EQ(array->values[i].kind, Value::Kind::Null) << i;
  EXPECT_EQ(g->Resolve(array->values[3])->kind, Object::Kind::String);
  const Object* strings = g->Resolve(array->values[4]);
  ASSERT_TRUE(strings);
  EXPECT_EQ(strings->element.binary, BinaryType::String);
  EXPECT_EQ(g->Resolve(strings->values[1])->id, 2);
  EXPECT_EQ(array->values[7].bits, 1ULL << 40);
  const Object* shorts = g->Find(7);
  ASSERT_TRUE(shorts);
  EXPECT_EQ(shorts->element.primitive, PrimitiveType::Int16);
  EXPECT_EQ(shorts->values[2].bits, 0x7FFFu);
}

TEST(NrbfReader, ALibraryMayComeBetweenMemberValues) {
  StreamBuilder b;
  b.Header().Library(2, "Game");
  // The member is declared as class Inner of library 2, but the object that follows says library
  // 3, and its own record decides.
  b.U8(5).I32(1).Str("Outer").I32(1).Str("inner").U8(4).Str("Inner").I32(2).I32(2);
  b.Library(3, "Other");
  // A negative object id such as -2 is accepted, while 0 is refused.
  b.U8(5).I32(-2).Str("Inner").I32(1).Str("v").U8(0).U8(8).I32(3).I32(42);
  b.End();
  std::string error;
  std::optional<Graph> g = Read(b, &error);
  ASSERT_TRUE(g) << error;
  const Object* inner = g->Resolve(g->Root()->values[0]);
  ASSERT_TRUE(inner);
  EXPECT_EQ(g->LibraryOf(g->LayoutOf(*inner)), "Other");
  EXPECT_EQ(inner->values[0].bits, 42u);
}

// Builds a chain of depth + 1 objects, each held inside the one before: object 1, then 100, 101
// and so on. The final null closes the innermost.
StreamBuilder Nested(int depth) {
  StreamBuilder b;
  b.Header().Library(2, "Game");
  b.U8(3).I32(1).Str("Node").I32(1).Str("next").I32(2);
  for (int i = 0; i < depth; ++i) b.U8(1).I32(100 + i).I32(1);
  b.U8(10).End();
  return b;
}

struct BrokenCase {
  const char* name;
  StreamBuilder stream;
  const char* expected;
};

TEST(NrbfReader, BrokenStreamsAreRefusedNamingTheFault) {
  // In the null budget case the run is as long as the array, 2147483647, so it is no overrun; a
  // limit has to stop a few bytes from demanding that many values. Five bytes of FF carry 35
  // length bits, more than the 31 allowed. The last stream leaves out End(), so it breaks off
  // after a complete object.
  std::vector<BrokenCase> cases = {
      {"null run overruns the array", StreamBuilder().Header().U8(16).I32(1).I32(2).U8(13).U8(3).End(), "overrun"},
      {"null run of zero", StreamBuilder().Header().U8(16).I32(1).I32(2).U8(13).U8(0).End(), "0 nulls"},
      {"null run outside an array", StreamBuilder().Header().U8(2).I32(1).Str("S").I32(1).Str("a").U8(13).U8(2).End(),
       "outside an array"},
      {"huge null run budget", StreamBuilder().Header().U8(16).I32(1).I32(0x7FFFFFFF).U8(14).I32(0x7FFFFFFF).End(),
       "more than"},
      {"duplicate object id", StreamBuilder().Header().U8(6).I32(1).Str("a").U8(6).I32(1).Str("b").End(),
       "defined twice"},
      {"object id 0", StreamBuilder().Header().U8(6).I32(0).Str("a").End(), "is 0"},
      {"boolean 5", StreamBuilder().Header().U8(15).I32(1).I32(1).U8(1).U8(5).End(), "neither 0 nor 1"},
      {"ClassWithId without its class", StreamBuilder().Header().U8(1).I32(1).I32(8).End(), "defines no class"},
      {"rectangular array", StreamBuilder().Header().U8(7).I32(1).U8(2).I32(2).I32(1).I32(1).U8(0).U8(8).End(),
       "not supported"},
      {"library defined twice", StreamBuilder().Header().Library(2, "A").Library(2, "B").End(), "defined twice"},
      {"reference at top level", StreamBuilder().Header().U8(9).I32(1).End(), "between objects"},
      {"header in a member", StreamBuilder().Header().U8(16).I32(1).I32(1).U8(0).End(), "where a value belongs"},
      {"invalid member type code", StreamBuilder().Header().U8(4).I32(1).Str("S").I32(1).Str("a").U8(9).End(),
       "member type code 9"},
      {"invalid primitive code", StreamBuilder().Header().U8(15).I32(1).I32(1).U8(4).End(), "primitive type code 4"},
      {"string primitive in a value", StreamBuilder().Header().U8(15).I32(1).I32(1).U8(18).End(),
       "primitive type code 18"},
      {"length prefix overflow",
       StreamBuilder().Header().U8(6).I32(1).U8(0xFF).U8(0xFF).U8(0xFF).U8(0xFF).U8(0xFF).End(), "31 bits"},
      {"nesting too deep", Nested(40), "deeper than"},
      {"no MessageEnd", StreamBuilder().Header().U8(6).I32(1).Str("a"), "stream ends"},
  };
  for (BrokenCase& c : cases) {
    std::string error;
    EXPECT_FALSE(Read(c.stream, &error)) << c.name;
    EXPECT_NE(error.find(c.expected), std::string::npos) << c.name << ": " << error;
    // rfind from position 0 can match at the start of the text only, so the message has to begin
    // with the offset.
    EXPECT_EQ(error.rfind("offset ", 0), 0u) << c.name << ": " << error;
  }
}

// Together with the refused Nested(40) this places the default limit between those two depths.
TEST(NrbfReader, NestingWithinTheLimitIsRead) {
  std::string error;
  EXPECT_TRUE(Read(Nested(20), &error)) << error;
}

}  // namespace
}  // namespace tiptoe::nrbf
