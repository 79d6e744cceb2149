// SaveSystem: files in the data folder, both encodings, and broken files kept aside.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/atomic_file.h"
#include "engine/core/log.h"
#include "game/progress/player_data_codec.h"
#include "stream_builder.h"
#include "temp_data_folder.h"

namespace tiptoe {
namespace {

// A well-formed stream whose root object is an "Inventory", not the progress record.
std::string WrongRootStream() {
  // The class record's 1 is the root id that Header() uses by default, and its closing 2 points
  // back to the library declared before it. The ids must agree, so that the stream is turned down
  // for its root class and not for a broken reference.
  return StreamBuilder()
      .Header()
      .Library(2, std::string(kGameLibraryName))
      .U8(5)
      .I32(1)
      .Str("Inventory")
      .I32(0)
      .I32(2)
      .End()
      .bytes;
}

using SaveSystemTest = TempDataFolder;

// Binary mode keeps the bytes exactly as given. The temporary stream is closed at the end of the
// statement, so the file is complete before the next call reads it.
void WriteRaw(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary) << bytes;
}

// A failed read gives an empty string, so a missing file and an empty one look the same here.
// Tests that care about the difference check for existence as well.
std::string ReadRaw(const std::filesystem::path& file) {
  auto bytes = ReadWholeFile(file, 1u << 24, nullptr);
  return bytes ? *bytes : std::string();
}

TEST_F(SaveSystemTest, SavesUnderThePersistentDataFolderAndLoadsBack) {
  const PlayerData d = SampleRecord();
  ASSERT_TRUE(SaveSystem::Save(d, "SAVE"));
  EXPECT_EQ(SaveSystem::FileOf("SAVE"), folder_ / "SAVE");
  // The file holds exactly the codec's bytes, with no header or trailer added by SaveSystem.
  EXPECT_EQ(ReadRaw(folder_ / "SAVE"), EncodePlayerDataBinary(d));
  std::optional<PlayerData> back = SaveSystem::Load<PlayerData>("SAVE");
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, d);
  EXPECT_EQ(Files(), std::vector<std::string>{"SAVE"});  // no temporary file left behind
}

TEST_F(SaveSystemTest, TheJsonEncodingIsUsedWhenBinaryIsOff) {
  // The switch is static and stays off for the Load below as well. The fixture turns it on again,
  // so later tests are not affected.
  SaveSystem::SaveAsBinary = false;
  const PlayerData d = SampleRecord();
  ASSERT_TRUE(SaveSystem::Save(d, "SAVE"));
  EXPECT_EQ(ReadRaw(folder_ / "SAVE"), EncodePlayerDataJson(d));
  std::optional<PlayerData> back = SaveSystem::Load<PlayerData>("SAVE");
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, d);
}

// A missing file is the normal first start: the result is empty, no line is logged and no file is
// set aside.
TEST_F(SaveSystemTest, AMissingFileIsNothingAndQuiet) {
  Log::StartCapture();
  EXPECT_FALSE(SaveSystem::Load<PlayerData>("SAVE"));
  EXPECT_TRUE(Log::StopCapture().empty());
  EXPECT_TRUE(Files().empty());
}

TEST_F(SaveSystemTest, DeleteSaveRemovesTheFileAndIgnoresAMissingOne) {
  ASSERT_TRUE(SaveSystem::Save(PlayerData{}, "SAVE"));
  SaveSystem::DeleteSave("SAVE");
  EXPECT_TRUE(Files().empty());
  Log::StartCapture();
  SaveSystem::DeleteSave("SAVE");
  EXPECT_TRUE(Log::StopCapture().empty());
}

TEST_F(SaveSystemTest, UndecodableFilesAreMovedAsideNeverOverwritingAnEarlierOne) {
  // The clock stays on one second for all three rounds, so the names collide on purpose: the first
  // file takes the plain time stamp, the next ones get -2 and -3.
  DateTime::SetNow(DateTime::FromCivil(2026, 12, 22, 23, 10, 5));
  const std::string wrongRoot = WrongRootStream();
  // Three ways to fail: bytes that are no stream at all, a sound stream with a foreign root, and a
  // real save cut off after 300 bytes.
  const std::string contents[] = {"garbage", wrongRoot, EncodePlayerDataBinary(SampleRecord()).substr(0, 300)};
  const char* names[] = {"SAVE.broken-20261222T231005", "SAVE.broken-20261222T231005-2",
                         "SAVE.broken-20261222T231005-3"};
  for (size_t i = 0; i < 3; ++i) {
    WriteRaw(folder_ / "SAVE", contents[i]);
    Log::StartCapture();
    EXPECT_FALSE(SaveSystem::Load<PlayerData>("SAVE"));
    std::vector<Log::Line> lines = Log::StopCapture();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines[0].error);
    EXPECT_NE(lines[0].text.find(names[i]), std::string::npos) << lines[0].text;
    EXPECT_FALSE(std::filesystem::exists(folder_ / "SAVE"));
  }
  // The contents are compared only after the last round, so an earlier file overwritten by a later
  // move would be noticed.
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(ReadRaw(folder_ / names[i]), contents[i]) << names[i];
}

TEST_F(SaveSystemTest, AWrongRootNamesWhatWasFound) {
  WriteRaw(folder_ / "SAVE", WrongRootStream());
  Log::StartCapture();
  EXPECT_FALSE(SaveSystem::Load<PlayerData>("SAVE"));
  std::vector<Log::Line> lines = Log::StopCapture();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].text.find("Inventory"), std::string::npos) << lines[0].text;
}

TEST_F(SaveSystemTest, AnOversizedFileIsMovedAsideUnread) {
  // One byte over the limit is the smallest size that must be refused.
  WriteRaw(folder_ / "SAVE", std::string(kMaxSaveFileBytes + 1, 'x'));
  Log::StartCapture();
  EXPECT_FALSE(SaveSystem::Load<PlayerData>("SAVE"));
  EXPECT_EQ(Log::StopCapture().size(), 1u);
  EXPECT_EQ(Files().size(), 1u);
  // rfind with start position 0 can match only at the beginning, so this is a prefix test. The
  // clock is not pinned here, so the rest of the name is not known.
  EXPECT_EQ(Files()[0].rfind("SAVE.broken-", 0), 0u);
}

TEST_F(SaveSystemTest, ABrokenJsonSaveIsMovedAsideToo) {
  SaveSystem::SaveAsBinary = false;
  std::string text = EncodePlayerDataJson(PlayerData{});
  // 13 is the length of the text "sound": true with its quotes. The result is still well-formed
  // JSON with a number where a bool belongs, so it is the field's type that fails, and the error
  // must name the field. If the writer's spacing changed, find would return npos and replace would
  // throw.
  text.replace(text.find("\"sound\": true"), 13, "\"sound\": 3");
  WriteRaw(folder_ / "SAVE", text);
  Log::StartCapture();
  EXPECT_FALSE(SaveSystem::Load<PlayerData>("SAVE"));
  std::vector<Log::Line> lines = Log::StopCapture();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].text.find("sound"), std::string::npos);
  EXPECT_EQ(Files().size(), 1u);
}

TEST_F(SaveSystemTest, AFailedWriteIsReportedAndKeepsTheOldFile) {
  ASSERT_TRUE(SaveSystem::Save(SampleRecord(), "SAVE"));
  const std::string before = ReadRaw(folder_ / "SAVE");
  Application::SetPersistentDataPath(folder_ / "missing" / "deeper");
  // Whether or not setting the path creates the folder, it is gone after this line, so the write
  // below has nowhere to go. The earlier save lies in folder_ itself and stays.
  std::filesystem::remove_all(folder_ / "missing");
  Log::StartCapture();
  EXPECT_FALSE(SaveSystem::Save(PlayerData{}, "SAVE"));
  std::vector<Log::Line> lines = Log::StopCapture();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_TRUE(lines[0].error);
  EXPECT_EQ(ReadRaw(folder_ / "SAVE"), before);
}

}  // namespace
}  // namespace tiptoe
