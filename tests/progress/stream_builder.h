/*
 * Each call appends its bytes to one string and returns the builder, so the order of the chain is
 * the order in the stream. Nothing checks that the pieces fit together, which is what lets tests
 * build odd streams.
 */
#pragma once
// Hand-built binary object-graph streams for the cases no well-behaved writer produces.
#include <cstdint>
#include <string>
#include <string_view>

namespace tiptoe {

struct StreamBuilder {
  std::string bytes;

  StreamBuilder& U8(uint8_t v) {
    bytes.push_back(static_cast<char>(v));
    return *this;
  }
  StreamBuilder& I32(int32_t v) {
    // Lowest byte first: 258 becomes 02 01 00 00. The unsigned cast makes the shift well defined
    // for negative values.
    for (int i = 0; i < 4; ++i) U8(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
    return *this;
  }
  StreamBuilder& I64(int64_t v) {
    for (int i = 0; i < 8; ++i) U8(static_cast<uint8_t>(static_cast<uint64_t>(v) >> (8 * i)));
    return *this;
  }
  StreamBuilder& Str(std::string_view s) {
    // The length goes first, seven bits per byte, with the high bit set while more follow: 300
    // becomes AC 02. The loop runs at least once, so an empty string still gets its 0 byte.
    uint32_t n = static_cast<uint32_t>(s.size());
    do {
      uint8_t b = n & 0x7F;
      n >>= 7;
      U8(n ? (b | 0x80) : b);
    } while (n);
    bytes.append(s);
    return *this;
  }
  StreamBuilder& Header(int32_t root = 1) { return U8(0).I32(root).I32(-1).I32(1).I32(0); }
  StreamBuilder& Library(int32_t id, std::string_view name) { return U8(12).I32(id).Str(name); }
  StreamBuilder& End() { return U8(11); }
};

}  // namespace tiptoe
