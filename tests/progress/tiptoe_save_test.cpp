// tiptoe-save as a user runs it: output, exit codes, and nothing written on bad input.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>

#include "engine/core/atomic_file.h"
#include "game/progress/player_data_binary.h"
#include "game/progress/player_data_json.h"
#include "temp_data_folder.h"

namespace tiptoe {
namespace {

// One finished run of the tool. A status of -1 means that it did not exit normally, for example
// because a signal ended it.
struct ToolRun {
  int status;
  std::string out;
  std::string err;
};

class TiptoeSaveTest : public TempDataFolder {
 protected:
  // Inside single quotes the shell takes everything literally except the single quote itself. That
  // one closes the quoting, adds an escaped quote and opens it again: it's becomes 'it'\''s'.
  std::string Quote(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
  }
  ToolRun Tool(const std::vector<std::string>& args) {
    std::string command = Quote(TIPTOE_SAVE_TOOL);
    for (const std::string& a : args) command += " " + Quote(a);
    // Both outputs go to files in the data folder. They are removed again before returning, so
    // that Files() lists only what the test and the tool left there.
    command += " >" + Quote((folder_ / "out.txt").string()) + " 2>" + Quote((folder_ / "err.txt").string());
    int raw = std::system(command.c_str());
    // Values in a braced list are evaluated from left to right, and both files are read into the
    // result before they are removed below.
    ToolRun r{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, Read(folder_ / "out.txt"), Read(folder_ / "err.txt")};
    std::filesystem::remove(folder_ / "out.txt");
    std::filesystem::remove(folder_ / "err.txt");
    return r;
  }
  static std::string Read(const std::filesystem::path& file) {
    auto bytes = ReadWholeFile(file, 1u << 24, nullptr);
    return bytes ? *bytes : std::string();
  }
  static void Write(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
  }
  // The first newline must also be the last character, which means exactly one complete line. The
  // check for an empty text comes first because size() - 1 would wrap around at 0. Nothing may
  // reach standard output, so a script never takes half a result for a good one.
  static void ExpectOneErrorLine(const ToolRun& r, const std::string& mentions) {
    EXPECT_NE(r.status, 0);
    EXPECT_TRUE(r.out.empty()) << r.out;
    ASSERT_FALSE(r.err.empty());
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
    EXPECT_NE(r.err.find(mentions), std::string::npos) << r.err;
  }
};

TEST_F(TiptoeSaveTest, DumpPrintsTheSaveAsJson) {
  Write(folder_ / "SAVE", EncodePlayerDataBinary(SampleRecord()));
  ToolRun r = Tool({"dump", (folder_ / "SAVE").string()});
  EXPECT_EQ(r.status, 0) << r.err;
  // The output must match the codec's text exactly, so the tool may not add even a newline of its
  // own.
  EXPECT_EQ(r.out, EncodePlayerDataJson(SampleRecord()));
  EXPECT_TRUE(r.err.empty());
}

TEST_F(TiptoeSaveTest, WriteMakesTheSaveThatDumpReadsBack) {
  Write(folder_ / "in.json", EncodePlayerDataJson(SampleRecord()));
  ToolRun r = Tool({"write", (folder_ / "in.json").string(), (folder_ / "SAVE").string()});
  EXPECT_EQ(r.status, 0) << r.err;
  // The tool must produce the same bytes as the codec. Reading the file back with dump then closes
  // the circle from JSON to binary to JSON.
  EXPECT_EQ(Read(folder_ / "SAVE"), EncodePlayerDataBinary(SampleRecord()));
  EXPECT_EQ(Tool({"dump", (folder_ / "SAVE").string()}).out, EncodePlayerDataJson(SampleRecord()));
}

TEST_F(TiptoeSaveTest, BadInputIsOneLineAndWritesNothing) {
  const std::string save = (folder_ / "SAVE").string();
  Write(folder_ / "SAVE", EncodePlayerDataBinary(PlayerData{}));
  const std::string before = Read(folder_ / "SAVE");
  std::string bad = EncodePlayerDataJson(PlayerData{});
  // The text stays well-formed JSON with a string where a bool belongs, so the tool has to get as
  // far as checking fields and can name 'sound' in its error.
  bad.replace(bad.find("\"sound\": true"), 13, "\"sound\": \"yes\"");
  Write(folder_ / "bad.json", bad);
  Write(folder_ / "broken", "\x00\x01\x02");

  ExpectOneErrorLine(Tool({"write", (folder_ / "bad.json").string(), save}), "'sound'");
  EXPECT_EQ(Read(folder_ / "SAVE"), before);
  ExpectOneErrorLine(Tool({"write", (folder_ / "nope.json").string(), save}), "nope.json");
  EXPECT_EQ(Read(folder_ / "SAVE"), before);
  // Here the target does not exist yet. The input has to be checked before the output is opened,
  // or an empty file would be left behind.
  ExpectOneErrorLine(Tool({"write", (folder_ / "bad.json").string(), (folder_ / "new").string()}), "bad.json");
  EXPECT_FALSE(std::filesystem::exists(folder_ / "new"));
  ExpectOneErrorLine(Tool({"dump", (folder_ / "broken").string()}), "broken");
  ExpectOneErrorLine(Tool({"dump", (folder_ / "missing").string()}), "missing");
  // From here on the command line itself is wrong: no command, an unknown one, too few arguments,
  // too many. There may be no file to blame, so the line has to mention the tool.
  ExpectOneErrorLine(Tool({}), "tiptoe-save");
  ExpectOneErrorLine(Tool({"show", save}), "tiptoe-save");
  ExpectOneErrorLine(Tool({"dump"}), "tiptoe-save");
  ExpectOneErrorLine(Tool({"dump", save, "extra"}), "tiptoe-save");
  // Uppercase sorts before lowercase, which puts SAVE first. The exact list also shows that none
  // of the failed runs left a temporary file.
  EXPECT_EQ(Files(), (std::vector<std::string>{"SAVE", "bad.json", "broken"}));
}

}  // namespace
}  // namespace tiptoe
