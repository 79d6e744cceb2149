// Our save files read by .NET's BinaryFormatter, and .NET's save files read by the game, through
// the peer program SavePeer.cs running under mono.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/core/application.h"
#include "engine/core/atomic_file.h"
#include "engine/core/log.h"
#include "game/progress/player_data_binary.h"
#include "game/progress/player_data_codec.h"

namespace tiptoe {
namespace {

// Gives each test a temporary folder of its own, which serves both as the game's persistent data
// path and as the place where the peer's files are exchanged. PlayerData is a process-wide
// instance, so it is dropped before and after each test; otherwise a record from one test would be
// seen by the next.
class SaveInterop : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the six X's inside the string it is given, so the pattern must be writable,
    // and folder_ may be taken from it only after the call.
    std::string pattern = (std::filesystem::temp_directory_path() / "tiptoe-interop-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    Application::SetPersistentDataPath(folder_);
    PlayerData::ResetInstanceForTests();
  }
  void TearDown() override {
    PlayerData::ResetInstanceForTests();
    // With an error_code, remove_all reports a failed clean-up there instead of throwing out of
    // TearDown.
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }

  // Runs the peer; its stdout, or a test failure with its stderr.
  std::string Peer(const std::vector<std::string>& args) {
    // The command goes through the shell. Arguments and output paths are wrapped in single quotes,
    // so they may hold spaces but no single quote; the two macros go in unquoted.
    std::string command = std::string(TIPTOE_MONO) + " " + TIPTOE_SAVE_PEER;
    for (const std::string& a : args) command += " '" + a + "'";
    const std::filesystem::path out = folder_ / "peer.out", err = folder_ / "peer.err";
    command += " >'" + out.string() + "' 2>'" + err.string() + "'";
    // std::system returns a wait status, not an exit code, so WIFEXITED must hold before
    // WEXITSTATUS means anything. The check is an EXPECT because this function returns a value:
    // after a failed peer the caller still gets whatever reached stdout.
    int raw = std::system(command.c_str());
    std::string text = Read(out), errors = Read(err);
    EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << command << "\n" << errors;
    return text;
  }

  static std::string Read(const std::filesystem::path& file) {
    // An unreadable file gives the same empty string as an empty one, so a missing save shows up
    // only in the caller's decode or comparison.
    auto bytes = ReadWholeFile(file, 1u << 24, nullptr);
    return bytes ? *bytes : std::string();
  }
  static void Write(const std::filesystem::path& file, const std::string& bytes) {
    // The temporary stream closes at the end of this statement, so the bytes are on file before a
    // peer is started.
    std::ofstream(file, std::ios::binary) << bytes;
  }

  std::filesystem::path folder_;
};

// The peer's "field=value" lines for a record as .NET shows it.
std::string Bool(bool b) { return b ? "True" : "False"; }
// Joins with commas, enums by name and numbers in decimal: {0, 4, 9, 2} gives "0,4,9,2", and an
// empty list gives nothing after the "=".
template <class T>
std::string List(const std::vector<T>& list) {
  std::string out;
  for (const T& v : list) {
    if (!out.empty()) out += ",";
    if constexpr (std::is_enum_v<T>)
      out += EnumName(v);
    else
      out += std::to_string(v);
  }
  return out;
}
// Entries come out in the map's key order, whatever order they were inserted in, so the peer's
// text has to list them the same way.
template <class K>
std::string Map(const std::map<K, int32_t>& map) {
  std::string out;
  for (const auto& [k, v] : map) out += (out.empty() ? "" : ",") + std::string(EnumName(k)) + ":" + std::to_string(v);
  return out;
}
std::string Date(DateTime t) { return std::to_string(t.ticks) + (t.IsNever() ? ":Unspecified" : ":Local"); }

// The result is compared with the peer's dump as one string, so names, order and the newline after
// the last field all count. A field added to the record needs its line here and in the peer at the
// same position.
std::string AsDotNetShowsIt(const PlayerData& d) {
  std::string s;
  auto line = [&](const char* name, const std::string& value) { s += std::string(name) + "=" + value + "\n"; };
  line("sound", Bool(d.sound));
  line("vibration", Bool(d.vibration));
  line("RemoveADS", Bool(d.RemoveADS));
  line("level", std::to_string(d.level));
  line("gold", std::to_string(d.gold));
  line("offlineGold", std::to_string(d.offlineGold));
  line("chance", std::to_string(d.chance));
  line("luck", std::to_string(d.luck));
  line("luckSkin", std::string(EnumName(d.luckSkin)));
  line("currentSkin", std::to_string(d.currentSkin));
  line("skins", List(d.skins));
  line("skills", Map(d.skills));
  line("unlockItems", List(d.unlockItems));
  line("items", Map(d.items));
  line("getChance", Bool(d.getChance));
  line("itemADS", List(d.itemADS));
  line("itemUseOnce", List(d.itemUseOnce));
  line("skillFreeTimes", Map(d.skillFreeTimes));
  line("dailyCheck", Date(d.dailyCheck));
  line("lastSave", Date(d.lastSave));
  line("currentRandomLevel", std::to_string(d.currentRandomLevel));
  line("RandomLevelList", List(d.RandomLevelList));
  line("version", std::to_string(d.version));
  line("dirty", Bool(d.dirty));
  return s;
}

PlayerData Played() {
  PlayerData d;
  d.vibration = false;
  d.level = 25;
  // Above 4,294,967,296, so a gold value cut to 32 bits anywhere on the way would come out
  // different.
  d.gold = 12'345'678'901LL;
  d.offlineGold = 17;
  d.chance = 1;
  d.luck = 99;
  d.luckSkin = SkinType::CHEST_SKIN;
  d.currentSkin = 4;
  d.skins = {0, 4, 9, 2};
  d.skills = {{SkillType::GOLD_BONUS, 3}, {SkillType::SPEED_BONUS, 7}, {SkillType::OFFLINE_BONUS, 2}};
  d.unlockItems = {ItemType::GUN, ItemType::SMALLER_POTION};
  d.items = {{ItemType::GUN, 6}, {ItemType::STEALTH_POTION, 1}, {ItemType::SMALLER_POTION, 0}};
  d.getChance = true;
  d.itemADS = {ItemType::STEALTH_POTION};
  d.itemUseOnce = {ItemType::SMALLER_POTION, ItemType::STEALTH_POTION};
  d.skillFreeTimes = {{SkillType::OFFLINE_BONUS, 3}, {SkillType::GOLD_BONUS, 1}};
  d.dailyCheck = DateTime::FromCivil(2026, 12, 22, 0, 0, 0);
  d.lastSave = DateTime::FromCivil(2026, 12, 22, 23, 59, 59);
  // A .NET tick is 100 ns, so this makes 23:59:59.9999999, the last tick before midnight; any
  // rounding to a coarser unit would change the value.
  d.lastSave.ticks += 9'999'999;
  d.currentRandomLevel = 11;
  d.RandomLevelList = {3, 20, 8, 1};
  d.version = 2;
  d.dirty = true;
  return d;
}

// What SavePeer.cs's Sample() holds, as the game reads it: lists .NET left null are empty here.
PlayerData DotNetSample() {
  // Fields not set here, such as vibration, itemADS and lastSave, are expected to hold
  // PlayerData's defaults after loading.
  PlayerData d;
  d.sound = false;
  d.RemoveADS = true;
  d.level = 37;
  d.gold = 5'000'000'000LL;
  d.offlineGold = 150;
  d.chance = 2;
  d.luck = 80;
  d.luckSkin = SkinType::LUCY_SKIN;
  d.currentSkin = 12;
  d.skins = {1, 12, 7};
  d.skills = {{SkillType::OFFLINE_BONUS, 3}, {SkillType::GOLD_BONUS, 5}};
  d.unlockItems = {ItemType::STEALTH_POTION, ItemType::GUN};
  d.items = {{ItemType::SMALLER_POTION, 0}, {ItemType::GUN, 4}, {ItemType::STEALTH_POTION, 2}};
  d.getChance = true;
  d.itemUseOnce = {ItemType::SMALLER_POTION};
  d.dailyCheck = DateTime::FromCivil(2026, 12, 22, 23, 59, 58);
  d.dailyCheck.ticks += 1'234'567;
  d.currentRandomLevel = 14;
  d.version = 2;
  return d;
}

TEST_F(SaveInterop, DotNetReadsTheGamesSave) {
  // The second record is all defaults, which covers the empty lists and maps.
  for (const PlayerData& d : {Played(), PlayerData{}}) {
    Write(folder_ / "SAVE", EncodePlayerDataBinary(d));
    EXPECT_EQ(Peer({"dump", (folder_ / "SAVE").string()}), AsDotNetShowsIt(d));
  }
}

TEST_F(SaveInterop, TheGameLoadsDotNetsSave) {
  // The file must exist before Instance() is first called: SetUp dropped the old instance, so that
  // call is what loads SAVE.
  Peer({"write", (folder_ / "SAVE").string()});
  Log::StartCapture();
  PlayerData& d = PlayerData::Instance();
  std::vector<Log::Line> lines = Log::StopCapture();
  // The streamed message is evaluated only when the check fails, so front() is never called on an
  // empty list.
  EXPECT_TRUE(lines.empty()) << lines.front().text;
  EXPECT_EQ(d, DotNetSample());
}

TEST_F(SaveInterop, TheGameLoadsDotNetsSaveWrittenWithoutMemberTypes) {
  // TypesWhenNeeded: PlayerData and the lists come as classes without member types, their
  // primitive members as bare bytes.
  Peer({"write-untyped", (folder_ / "SAVE").string()});
  std::string error;
  std::optional<PlayerData> d = DecodePlayerDataBinary(Read(folder_ / "SAVE"), &error);
  ASSERT_TRUE(d) << error;
  EXPECT_EQ(*d, DotNetSample());
}

TEST_F(SaveInterop, RecordsSurviveATripThroughDotNet) {
  for (const PlayerData& d : {Played(), PlayerData{}}) {
    // Two file names keep the game's own bytes from being decoded in place of the ones .NET wrote.
    Write(folder_ / "ours", EncodePlayerDataBinary(d));
    Peer({"rewrite", (folder_ / "ours").string(), (folder_ / "theirs").string()});
    std::string error;
    std::optional<PlayerData> back = DecodePlayerDataBinary(Read(folder_ / "theirs"), &error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(*back, d);
  }
}

}  // namespace
}  // namespace tiptoe
