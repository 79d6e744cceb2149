#pragma once
// Compares two JSON documents as dumps: numbers within float rounding (rotations are normalised
// again on every load), everything else exactly, members in order.
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/type_info.h"

namespace tiptoe::testing {

// Empty when `a` and `b` agree; otherwise where and how they differ.
inline std::string JsonDifference(const Json& a, const Json& b, const std::string& at = "") {
  if (a.is_number() && b.is_number()) {
    double x = a.get<double>(), y = b.get<double>();
    if (std::fabs(x - y) <= 1e-5 * std::max(1.0, std::fabs(x))) return {};
    return at + ": " + a.dump() + " != " + b.dump();
  }
  if (a.type() != b.type()) return at + ": " + a.dump() + " != " + b.dump();
  if (a.is_array()) {
    if (a.size() != b.size())
      return at + ": " + std::to_string(a.size()) + " != " + std::to_string(b.size()) + " items";
    for (size_t i = 0; i < a.size(); ++i)
      if (auto d = JsonDifference(a[i], b[i], at + "[" + std::to_string(i) + "]"); !d.empty()) return d;
    return {};
  }
  if (a.is_object()) {
    auto ia = a.begin();
    auto ib = b.begin();
    for (; ia != a.end() && ib != b.end(); ++ia, ++ib) {
      if (ia.key() != ib.key()) return at + ": member " + ia.key() + " != " + ib.key();
      if (auto d = JsonDifference(ia.value(), ib.value(), at + "." + ia.key()); !d.empty()) return d;
    }
    if (ia != a.end() || ib != b.end()) return at + ": different members";
    return {};
  }
  return a == b ? std::string() : at + ": " + a.dump() + " != " + b.dump();
}

}  // namespace tiptoe::testing
