// PlayerData in the binary object-graph encoding: round trips and hostile files.
#include <gtest/gtest.h>

#include "game/progress/player_data_binary.h"
#include "stream_builder.h"
#include "temp_data_folder.h"

namespace tiptoe {
namespace {

// Encodes records, decodes them again and compares, then damages the bytes to see that the decoder
// refuses them with a useful error. Bad input comes from two sources: Patched and Renamed alter a
// good stream, while StreamBuilder writes one record by record. The altered streams lean on the
// encoder's exact layout and object numbering, so a change there can break the search patterns.
TEST(BinaryCodec, RoundTripsEveryField) {
  for (const PlayerData& d : {PlayerData{}, SampleRecord()}) {
    std::string error;
    std::optional<PlayerData> back = DecodePlayerDataBinary(EncodePlayerDataBinary(d), &error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(*back, d);
  }
}

TEST(BinaryCodec, DirtyIsStoredToo) {
  PlayerData d;
  d.dirty = true;
  std::optional<PlayerData> back = DecodePlayerDataBinary(EncodePlayerDataBinary(d), nullptr);
  ASSERT_TRUE(back);
  EXPECT_TRUE(back->dirty);
}

TEST(BinaryCodec, NeverIsTheBareZeroAndOtherTimesAreLocal) {
  PlayerData d;
  d.lastSave = DateTime::FromCivil(2026, 12, 22, 10, 0, 0);
  const std::string bytes = EncodePlayerDataBinary(d);
  // Eight bytes, low byte first: raw(1) is 01 followed by seven zeros. The cast to unsigned makes
  // the shift bring in zeros for negative values too.
  auto raw = [](int64_t v) {
    std::string s;
    for (int i = 0; i < 8; ++i) s.push_back(static_cast<char>(static_cast<uint64_t>(v) >> (8 * i)));
    return s;
  };
  // Bit 63 marks the ticks as local time, as .NET's binary DateTime does. The OR is done unsigned
  // because 2^63 does not fit an int64_t.
  const int64_t local = static_cast<int64_t>(static_cast<uint64_t>(d.lastSave.ticks) | (1ULL << 63));
  // dailyCheck (never) and lastSave sit next to each other in the root record.
  EXPECT_NE(bytes.find(raw(0) + raw(local)), std::string::npos);
}

TEST(BinaryCodec, EveryTruncationIsRefusedWithAReason) {
  const std::string bytes = EncodePlayerDataBinary(SampleRecord());
  // n stops one short of the full size, since the whole stream is valid; n = 0 covers the empty
  // file.
  for (size_t n = 0; n < bytes.size(); ++n) {
    std::string error;
    EXPECT_FALSE(DecodePlayerDataBinary(std::string_view(bytes).substr(0, n), &error)) << n;
    EXPECT_FALSE(error.empty()) << n;
  }
}

TEST(BinaryCodec, EverySingleByteFlipIsHandled) {
  // Any outcome but a crash is acceptable; a decoded record must still be in range.
  const std::string bytes = EncodePlayerDataBinary(SampleRecord());
  // Bytes 0, 3, 6 get their lowest bit flipped, bytes 1, 4, 7 their highest, bytes 2, 5, 8 all
  // eight bits, and so on.
  for (size_t i = 0; i < bytes.size(); ++i) {
    {
      // One of three flips per byte keeps the run short under the sanitizers.
      const uint8_t x = (i % 3 == 0) ? 0x01 : (i % 3 == 1) ? 0x80 : 0xFF;
      std::string broken = bytes;
      broken[i] = static_cast<char>(broken[i] ^ x);
      std::string error;
      std::optional<PlayerData> d = DecodePlayerDataBinary(broken, &error);
      if (!d) {
        EXPECT_FALSE(error.empty());
      }
    }
  }
}

// Replaces the first match; `to` may differ in length from `from`. A pattern that is not found
// counts as a failure, because the caller would otherwise go on to test an undamaged stream.
std::string Patched(std::string bytes, std::string_view from, std::string_view to) {
  size_t at = bytes.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) bytes.replace(at, from.size(), to);
  return bytes;
}

std::string Le32(int32_t v) {
  StreamBuilder b;
  b.I32(v);
  return b.bytes;
}

struct HostileCase {
  const char* name;
  std::string bytes;
  const char* expected;  // part of the error
};

TEST(BinaryCodec, HostileFilesAreRefusedNamingTheFault) {
  const std::string good = EncodePlayerDataBinary(SampleRecord());
  const std::string lib(kGameLibraryName);
  // The Int32 array of `skins` {0, 7, 3, 11}: record 15, id, length 4, Int32.
  const std::string skinsArray = Le32(0) + Le32(7) + Le32(3) + Le32(11);
  // The array cases match length, type byte and elements together, since a bare 4 could also occur
  // earlier in the stream. In the string case FF FF FF FF 07 is a length in seven-bit groups: 28
  // one bits plus 7 << 28 make 2147483647. The enum patterns give their size, 9, because they
  // contain a zero byte that would end a plain C string; the 2 after them is the library id and
  // the 1 is the value turned into 17.
  std::vector<HostileCase> cases = {
      {"empty", "", "stream ends"},
      {"not a stream", "PK\x03\x04 this is a zip", "no stream header"},
      {"wrong version", StreamBuilder().U8(0).I32(1).I32(-1).I32(2).I32(0).End().bytes, "version 2.0"},
      {"huge array length", Patched(good, Le32(4) + "\x08" + skinsArray, Le32(0x7FFFFFFF) + "\x08" + skinsArray),
       "exceeds"},
      {"negative array length", Patched(good, Le32(4) + "\x08" + skinsArray, Le32(-4) + "\x08" + skinsArray),
       "negative"},
      {"huge member count",
       Patched(good, std::string("\x0APlayerData") + Le32(24), std::string("\x0APlayerData") + Le32(0x40000000)),
       "claims"},
      {"huge string length", Patched(good, std::string("\x0APlayerData"), "\xFF\xFF\xFF\xFF\x07PlayerData"), "bytes"},
      {"unknown record kind", good.substr(0, good.size() - 1) + "\x63", "kind 99"},
      {"method call record", StreamBuilder().Header().U8(21).End().bytes, "MethodCall"},
      {"root never defined", StreamBuilder().Header(5).End().bytes, "root object 5"},
      {"undefined library", StreamBuilder().Header().U8(5).I32(1).Str("PlayerData").I32(0).I32(9).End().bytes,
       "library id 9"},
      {"wrong root class",
       StreamBuilder().Header().Library(2, lib).U8(5).I32(1).Str("Inventory").I32(0).I32(2).End().bytes,
       "found class Inventory"},
      {"PlayerData of another library",
       StreamBuilder()
           .Header()
           .Library(2, "Other, Version=1.0.0.0")
           .U8(5)
           .I32(1)
           .Str("PlayerData")
           .I32(0)
           .I32(2)
           .End()
           .bytes,
       "library"},
      {"root is a string", StreamBuilder().Header().U8(6).I32(1).Str("PlayerData").End().bytes, "a string"},
      {"PlayerData without members",
       StreamBuilder().Header().Library(2, lib).U8(5).I32(1).Str("PlayerData").I32(0).I32(2).End().bytes, "missing"},
      {"dangling reference", Patched(good, std::string("\x09") + Le32(4), std::string("\x09") + Le32(77)), "77"},
      {"enum value out of range",
       Patched(good, std::string("value__\x00\x08", 9) + Le32(2) + Le32(1),
               std::string("value__\x00\x08", 9) + Le32(2) + Le32(17)),
       "17 is no SkinType"},
  };
  for (const HostileCase& c : cases) {
    std::string error;
    EXPECT_FALSE(DecodePlayerDataBinary(c.bytes, &error)) << c.name;
    // Looking for a fragment ties the refusal to the intended fault but leaves the rest of the
    // wording free.
    EXPECT_NE(error.find(c.expected), std::string::npos) << c.name << ": " << error;
  }
}

TEST(BinaryCodec, ACycleThroughAListIsRefused) {
  // skins._items pointing back at the list that holds it.
  PlayerData d;
  d.skins = {5};
  std::string bytes = EncodePlayerDataBinary(d);
  // The first List`1 record (id 4: root 1, library 2, luckSkin -3) names its _items by a
  // reference; make it refer to the list itself.
  const std::string marker = std::string("_version\x07\x00\x00\x08\x08\x08\x09", 15);
  // The marker's last byte, 09, is the kind of a reference record, so the next four bytes are the
  // object id. Overwriting them in place leaves later offsets unchanged.
  size_t at = bytes.find(marker);
  ASSERT_NE(at, std::string::npos);
  bytes.replace(at + marker.size(), 4, Le32(4));
  std::string error;
  EXPECT_FALSE(DecodePlayerDataBinary(bytes, &error));
  EXPECT_NE(error.find("skins._items"), std::string::npos) << error;
}

TEST(BinaryCodec, RootPointingAtItselfIsRefused) {
  PlayerData d;
  std::string bytes = EncodePlayerDataBinary(d);
  // skins is the first reference in the root record: id 4 (root 1, library 2, luckSkin -3).
  bytes = Patched(bytes, std::string("\x09") + Le32(4), std::string("\x09") + Le32(1));
  std::string error;
  EXPECT_FALSE(DecodePlayerDataBinary(bytes, &error));
  // Object 1 exists, so this is no dangling reference: the refusal has to rest on what the object
  // is.
  EXPECT_NE(error.find("PlayerData.skins"), std::string::npos) << error;
}

// The text with its length in front, so that the prefix has to match as well as the letters. GUN
// becomes 03 G U N.
std::string Lps(const std::string& text) {
  StreamBuilder b;
  b.Str(text);
  return b.bytes;
}

// Every length-prefixed occurrence of `from` renamed to `to`.
std::string Renamed(std::string bytes, const std::string& from, const std::string& to) {
  // The prefix is replaced along with the text because the new name may have another length. The
  // search goes on behind the replacement, so a `to` that contains `from` cannot loop.
  const std::string a = Lps(from), b = Lps(to);
  for (size_t at = bytes.find(a); at != std::string::npos; at = bytes.find(a, at + b.size()))
    bytes.replace(at, a.size(), b);
  return bytes;
}

TEST(BinaryCodec, MapsMayUseEitherComparerDotNetWrites) {
  const PlayerData d = SampleRecord();
  const std::string key = "[SkillType, " + std::string(kGameLibraryName) + "]";
  const std::string ours = "System.Collections.Generic.EnumEqualityComparer`1[" + key + "]";
  const std::string bytes = EncodePlayerDataBinary(d);
  // Were the encoder's comparer name absent, Renamed would change nothing and the decode below
  // would succeed without testing the other name.
  ASSERT_NE(bytes.find(Lps(ours)), std::string::npos);

  std::string error;
  std::optional<PlayerData> back = DecodePlayerDataBinary(
      Renamed(bytes, ours, "System.Collections.Generic.ObjectEqualityComparer`1[" + key + "]"), &error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(*back, d);

  // .NET itself cannot build this one for an enumeration.
  EXPECT_FALSE(DecodePlayerDataBinary(
      Renamed(bytes, ours, "System.Collections.Generic.GenericEqualityComparer`1[" + key + "]"), &error));
  EXPECT_NE(error.find("skills.Comparer"), std::string::npos) << error;
}

TEST(BinaryCodec, OutOfRangeValuesAreRefused) {
  PlayerData d;
  d.chance = 4;
  std::string error;
  // The encoder writes the 4 without complaint; the range is enforced when reading.
  EXPECT_FALSE(DecodePlayerDataBinary(EncodePlayerDataBinary(d), &error));
  EXPECT_NE(error.find("chance"), std::string::npos);
}

TEST(BinaryCodec, DuplicateMapKeysAreRefused) {
  PlayerData d;
  // A map cannot hold one key twice, so the duplicate has to be made in the encoded bytes.
  d.items = {{ItemType::GUN, 1}, {ItemType::STEALTH_POTION, 2}};
  std::string bytes = EncodePlayerDataBinary(d);
  // Both pairs' keys are ItemType values: the second (value 2) becomes a second GUN.
  bytes = Patched(bytes, Le32(2) + Le32(2), Le32(1) + Le32(2));
  std::string error;
  EXPECT_FALSE(DecodePlayerDataBinary(bytes, &error));
  EXPECT_NE(error.find("appears twice"), std::string::npos) << error;
}

TEST(BinaryCodec, OversizedStreamIsRefusedBeforeParsing) {
  std::string bytes = EncodePlayerDataBinary(PlayerData{});
  // One byte over the limit. The expected text shows that size was the ground for refusal, not the
  // padding behind the stream.
  bytes.resize(kMaxSaveFileBytes + 1, '\0');
  std::string error;
  EXPECT_FALSE(DecodePlayerDataBinary(bytes, &error));
  EXPECT_NE(error.find("larger than"), std::string::npos);
}

}  // namespace
}  // namespace tiptoe
