/*
 * Tests the player's name, first-start marker and flags, which a single GameUserInfo object keeps
 * in PlayerPrefs under prefixed keys. Most tests write through the object and read the raw
 * setting, or the other way round, so both ends are pinned. A later run of the game is imitated by
 * reloading the settings and resetting the object, after which init must be called again.
 */
#include "engine/core/atomic_file.h"
#include "tests/services/services_fixture.h"

namespace tiptoe {
namespace {

using GameUserInfoTest = ServicesTest;

// Filters by action, so other events sent in the same test don't disturb the count.
int NicknameEvents(const std::vector<std::string>& events) {
  int n = 0;
  for (const auto& e : events)
    if (nlohmann::ordered_json::parse(e)["action"] == "createnickname") ++n;
  return n;
}

TEST_F(GameUserInfoTest, KeysStartWithTheGameToken) {
  GameUserInfo& info = GameUserInfo::instance();
  // The full keys are spelled out because stored settings are found by them: a changed key would
  // make existing players look new.
  EXPECT_EQ(info.CODE_NEW, "wqm5820CODE_NEW");
  EXPECT_EQ(info.CODE_PLAYNAME, "wqm5820PLAYNAME");
  EXPECT_EQ(info.CODE_ISVALIDUSER, "wqm5820CODE_ISVALIDUSER");
  EXPECT_EQ(info.CODE_NOTICE, "wqm5820CODE_NOTICE");
  EXPECT_EQ(&info, &GameUserInfo::instance());
}

TEST_F(GameUserInfoTest, FirstStartStoresMarkerAndNameAndSendsNicknameOnce) {
  MakeBridge();
  GameUserInfo::instance().init();
  EXPECT_EQ(PlayerPrefs::GetString("wqm5820CODE_NEW"), "notnew");
  EXPECT_EQ(PlayerPrefs::GetString("wqm5820PLAYNAME"), "Player");
  EXPECT_EQ(GameUserInfo::instance().playerName(), "Player");

  // Every scene calls init again.
  GameUserInfo::instance().init();
  GameUserInfo::instance().init();
  EXPECT_EQ(NicknameEvents(SentEvents()), 1);
  EXPECT_FALSE(GameUserInfo::instance().isNewPlayer());

  // The marker is on disk at once, not only at the next regular save.
  std::string error;
  // Reads the file itself, because PlayerPrefs could answer from memory without anything having
  // been written.
  auto text = ReadWholeFile(data.path() / "settings.json", 1 << 20, &error);
  ASSERT_TRUE(text) << error;
  EXPECT_EQ(nlohmann::json::parse(*text)["wqm5820CODE_NEW"], "notnew");
}

TEST_F(GameUserInfoTest, LaterRunsLoadTheStoredNameAndSendNothing) {
  MakeBridge();
  GameUserInfo::instance().init();
  GameUserInfo::instance().set_playerName("Mira");
  // The new name must be written out before the reload below, which goes back to what is stored.
  ASSERT_TRUE(PlayerPrefs::Save());

  // A new run of the game.
  PlayerPrefs::Reload();
  GameUserInfo::ResetInstanceForTests();
  // Until init runs, the fresh object has the default name, not the stored one.
  EXPECT_EQ(GameUserInfo::instance().playerName(), "Player");
  GameUserInfo::instance().init();
  EXPECT_EQ(GameUserInfo::instance().playerName(), "Mira");
  // The one event comes from the first run; the second found the marker and sent none.
  EXPECT_EQ(NicknameEvents(SentEvents()), 1);
}

TEST_F(GameUserInfoTest, WritingTheMarkerAlwaysStoresNotNew) {
  // The argument makes no difference to the stored text, and there is no way back to "new" through
  // this setter.
  GameUserInfo::instance().set_isNewPlayer(false);
  EXPECT_EQ(PlayerPrefs::GetString("wqm5820CODE_NEW"), "notnew");
  EXPECT_FALSE(GameUserInfo::instance().isNewPlayer());
}

TEST_F(GameUserInfoTest, FlagsReadAsPositiveNumbersOrZero) {
  struct Case {
    const char* stored;  // nullptr: no such setting
    const char* read;
  };
  // The whole text must be a number above zero that fits the integer type. "007" is rewritten as
  // "7", while "1x" is refused outright rather than read as 1, and 99999999999 is too large for 32
  // bits.
  const Case cases[] = {
      {nullptr, "0"}, {"", "0"},    {"1", "1"},   {"0", "0"},  {"-3", "0"},
      {"007", "7"},   {"42", "42"}, {"abc", "0"}, {"1x", "0"}, {"99999999999", "0"},
  };
  GameUserInfo& info = GameUserInfo::instance();
  for (const Case& c : cases) {
    // Both keys are removed each round, or the absent case would see a value left by an earlier
    // one.
    PlayerPrefs::DeleteKey(info.CODE_ISVALIDUSER);
    PlayerPrefs::DeleteKey(info.CODE_NOTICE);
    if (c.stored) {
      PlayerPrefs::SetString(info.CODE_ISVALIDUSER, c.stored);
      PlayerPrefs::SetString(info.CODE_NOTICE, c.stored);
    }
    EXPECT_EQ(info.isValidUser(), c.read) << (c.stored ? c.stored : "(absent)");
    EXPECT_EQ(info.isNotice(), c.read) << (c.stored ? c.stored : "(absent)");
  }
}

TEST_F(GameUserInfoTest, FlagSettersStoreTheirText) {
  GameUserInfo& info = GameUserInfo::instance();
  info.set_isValidUser("1");
  info.set_isNotice("5");
  EXPECT_EQ(PlayerPrefs::GetString("wqm5820CODE_ISVALIDUSER"), "1");
  EXPECT_EQ(info.isValidUser(), "1");
  EXPECT_EQ(info.isNotice(), "5");
  info.set_isValidUser("");
  // The fallback "absent" shows that an empty text is stored as such and doesn't delete the key;
  // the getter still reads it as "0".
  EXPECT_EQ(PlayerPrefs::GetString("wqm5820CODE_ISVALIDUSER", "absent"), "");
  EXPECT_EQ(info.isValidUser(), "0");
}

}  // namespace
}  // namespace tiptoe
