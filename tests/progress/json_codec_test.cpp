// PlayerData as JSON: exact round trips and one clear error for each kind of bad file.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "game/progress/player_data_json.h"
#include "temp_data_folder.h"

namespace tiptoe {
namespace {

// Writes records as JSON, reads them back, and feeds the reader bad documents to check which field
// its error names. With and Without take the sample record's JSON and change or remove one field,
// so the rest of the document stays valid and the error can be pinned to that field. `dirty` is
// not stored in JSON and comes back false.
TEST(JsonCodec, RoundTripsEveryFieldButDirty) {
  PlayerData d = SampleRecord();
  d.dirty = true;
  std::string error;
  std::optional<PlayerData> back = DecodePlayerDataJson(EncodePlayerDataJson(d), &error);
  ASSERT_TRUE(back) << error;
  EXPECT_FALSE(back->dirty);
  // Put back by hand, so that == compares the fields that are stored.
  back->dirty = true;
  EXPECT_EQ(*back, d);
}

TEST(JsonCodec, WritesIndentedFieldsInDeclarationOrderWithoutDirty) {
  const std::string text = EncodePlayerDataJson(SampleRecord());
  EXPECT_NE(text.find("\n  \"sound\": false,\n  \"vibration\": true,"), std::string::npos) << text;
  EXPECT_EQ(text.find("dirty"), std::string::npos);
  EXPECT_NE(text.find("\"luckSkin\": \"DISCOUNT_SKIN2\""), std::string::npos);
  EXPECT_NE(text.find("\"dailyCheck\": \"2026-12-22T23:59:59.9999999\""), std::string::npos);
  EXPECT_NE(text.find("\"GOLD_BONUS\": 4"), std::string::npos);
  // ordered_json keeps the order of the text; plain nlohmann::json would sort the keys by name and
  // hide it.
  auto j = nlohmann::ordered_json::parse(text);
  EXPECT_EQ(j.size(), 23u);
  EXPECT_EQ(j.begin().key(), "sound");
  EXPECT_EQ((--j.end()).key(), "version");
}

TEST(JsonCodec, NeverReadsBackAsNever) {
  std::optional<PlayerData> back = DecodePlayerDataJson(EncodePlayerDataJson(PlayerData{}), nullptr);
  ASSERT_TRUE(back);
  EXPECT_TRUE(back->dailyCheck.IsNever());
  EXPECT_TRUE(back->lastSave.IsNever());
}

// Assigning to a name the document lacks adds it, which is how the 'dirty' and 'extra' cases
// arise.
std::string With(const std::string& field, const nlohmann::ordered_json& value) {
  auto j = nlohmann::ordered_json::parse(EncodePlayerDataJson(SampleRecord()));
  j[field] = value;
  return j.dump();
}

std::string Without(const std::string& field) {
  auto j = nlohmann::ordered_json::parse(EncodePlayerDataJson(SampleRecord()));
  j.erase(field);
  return j.dump();
}

TEST(JsonCodec, BadFilesGiveOneErrorNamingTheField) {
  // 4294967296 is 2^32 and would become 0 if cut to 32 bits; 18446744073709551615 is 2^64 - 1 and
  // would become -1 as a signed 64-bit number. February 31 has the right shape but is no date. The
  // repeated key is written as text because a JSON object in memory holds a key once.
  const std::pair<std::string, std::string> cases[] = {
      {"{\"sound\": tru", "not JSON"},
      {"[1, 2]", "(top)"},
      {With("sound", 1), "'sound'"},
      {With("level", 1.5), "'level'"},
      {With("level", 4294967296LL), "'level'"},
      {With("level", -1), "'level'"},
      {With("gold", 18446744073709551615ULL), "'gold'"},
      {With("chance", 4), "'chance'"},
      {With("luckSkin", "GOLD_SKIN"), "'luckSkin'"},
      {With("luckSkin", 1), "'luckSkin'"},
      {With("skins", nlohmann::ordered_json::array({1, "two"})), "'skins[1]'"},
      {With("skills", nlohmann::ordered_json{{"JUMP_BONUS", 2}}), "'skills'"},
      {With("items", nlohmann::ordered_json{{"GUN", -1}}), "'items'"},
      {With("items", nlohmann::ordered_json::array()), "'items'"},
      {With("unlockItems", nlohmann::ordered_json::array({"GUN", "HAT"})), "'unlockItems[1]'"},
      {With("dailyCheck", "2026-02-31T00:00:00.0000000"), "'dailyCheck'"},
      {With("lastSave", "yesterday"), "'lastSave'"},
      {With("lastSave", nullptr), "'lastSave'"},
      {With("dirty", false), "'dirty'"},
      {With("extra", 1), "'extra'"},
      {Without("version"), "'version'"},
      {"{\"gold\": 1, \"gold\": 2}", "'gold' appears twice"},
  };
  for (const auto& [text, expected] : cases) {
    std::string error;
    EXPECT_FALSE(DecodePlayerDataJson(text, &error)) << text;
    EXPECT_NE(error.find(expected), std::string::npos) << text << "\n" << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
  }
}

TEST(JsonCodec, DeepNestingIsAnErrorNotACrash) {
  // A parser that recurses once per bracket could exhaust the stack here, which would end the
  // whole run rather than fail one check.
  std::string text(100000, '[');
  std::string error;
  EXPECT_FALSE(DecodePlayerDataJson(text, &error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace tiptoe
