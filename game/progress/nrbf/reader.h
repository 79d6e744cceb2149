#pragma once
// Reads one object graph written by .NET's BinaryFormatter (or by our writer) into a Graph.
// The input comes from outside: every count and length is checked against the bytes that are
// left and against the limits below before anything is allocated, and the first fault ends the
// read with a message that names the byte offset and what was wrong there.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "game/progress/nrbf/records.h"

namespace tiptoe::nrbf {

struct ReadLimits {
  size_t maxBytes = 1u << 20;   // whole stream
  size_t maxValues = 1u << 18;  // objects, members and array elements together, nulls included
  size_t maxMembers = 256;      // members of one class
  size_t maxStringBytes = 1u << 16;
  int maxDepth = 32;  // records nested inside records
};

// Classes written without member types (ClassWithMembers, SystemClassWithMembers) carry their
// primitive members as bare bytes when .NET writes them: only a reader that knows the class can
// tell where a value ends. This answers, for a class (library "" for the core library) and one of
// its members, the member's primitive type, PrimitiveType::Null when the member is written as a
// record, or nothing when it does not know the class or the member.
using BareMembers = std::function<std::optional<PrimitiveType>(std::string_view className, std::string_view library,
                                                               std::string_view member)>;

// The graph, or nothing with the reason in `error`. Every reference in the graph resolves and the
// root object exists; what the objects mean is for the caller to check. Without `bareMembers`,
// every member of a class without member types must be a record (MemberPrimitiveTyped for
// primitives).
std::optional<Graph> ReadGraph(std::string_view bytes, std::string* error, const ReadLimits& limits = {},
                               const BareMembers& bareMembers = {});

}  // namespace tiptoe::nrbf
