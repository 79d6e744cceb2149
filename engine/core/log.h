#pragma once
// The development log: plain lines and error lines. Both go to stderr and, once a log file is
// opened (tiptoe --log FILE), to that file as well. There are no other levels.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tiptoe {

class Log {
 public:
  static void Info(std::string_view line);
  static void Error(std::string_view line);

  // Also write every following line to `file` (appended). False, with the reason in `error`, when
  // the file cannot be opened.
  static bool OpenFile(const std::filesystem::path& file, std::string* error);
  static void CloseFile();

  // Tests capture the lines instead of (not in addition to) printing them to stderr.
  struct Line {
    bool error;
    std::string text;
  };
  static void StartCapture();
  static std::vector<Line> StopCapture();
  static const std::vector<Line>& Captured();

  // While muted, lines are dropped (neither printed, captured nor written to the file); a search
  // that plays a level thousands of times says its own few lines instead. Nests.
  class Muted {
   public:
    Muted();
    ~Muted();
    Muted(const Muted&) = delete;
    Muted& operator=(const Muted&) = delete;
  };
};

}  // namespace tiptoe
