#pragma once
// The desktop stand-in for the native SDK class: each call becomes one line of JSON appended to a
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

}  // namespace tiptoe
