#pragma once
// The log of the desktop stand-in for the native SDK class: each call becomes one line of JSON appended to a
// log file, {"class":..., "method":..., "args":[...]}, with texts as strings, numbers as numbers
// (floats and doubles always with a fraction or exponent) and flags as booleans, so the log
// shows exactly what the native side would have received.
#include <filesystem>
#include <string>

#include "game/services/native_class.h"

namespace tiptoe {

class NativeCallLog : public NativeClass {
 public:
  NativeCallLog(std::string className, std::filesystem::path file);

  void CallStatic(std::string_view method, const std::vector<NativeArg>& args) override;

  const std::filesystem::path& file() const { return file_; }
  // The line a call is written as (without the line break).
  std::string Line(std::string_view method, const std::vector<NativeArg>& args) const;

 private:
  std::string className_;
  std::filesystem::path file_;
  bool reportedFailure_ = false;
};

// The desktop's native SDK: every call is written to the log, and the calls the phone's SDK answers
// are answered as it would, by a message to the bridge's scene object on the main thread. A
// full-screen video plays as the game's placeholder video; watched to the end it is reported as
// "onPlayFullScreenVideoSuccess", closed early as "onPlayFullScreenVideoFail". A purchase goes to
// the desktop store (DesktopStore), which also reports its remembered purchases when the stand-in
// is opened and the progress record lacks ad removal.
class NativeStandIn : public NativeClass {
 public:
  // The scene object the answers are addressed to, as the native side is configured with it.
  static constexpr const char* kAnswersTo = "QBFrameworkBridge";
  // Real seconds of the placeholder video.
  static constexpr float kVideoSeconds = 5.0f;

  NativeStandIn(std::string className, std::filesystem::path file);

  void CallStatic(std::string_view method, const std::vector<NativeArg>& args) override;

  const NativeCallLog& log() const { return log_; }

 private:
  void PlayFullScreenVideo();
  void Purchase(const std::vector<NativeArg>& args);

  NativeCallLog log_;
};

}  // namespace tiptoe
