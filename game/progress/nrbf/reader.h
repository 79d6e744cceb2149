#pragma once
// Reads one object graph written by .NET's BinaryFormatter (or by our writer) into a Graph.
// The input comes from outside: every count and length is checked against the bytes that are
// left and against the limits below before anything is allocated, and the first fault ends the
// read with a message that names the byte offset and what was wrong there.
#include <cstddef>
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
  int maxDepth = 32;            // records nested inside records
};

// The graph, or nothing with the reason in `error`. Every reference in the graph resolves and the
// root object exists; what the objects mean is for the caller to check.
std::optional<Graph> ReadGraph(std::string_view bytes, std::string* error, const ReadLimits& limits = {});

}  // namespace tiptoe::nrbf
