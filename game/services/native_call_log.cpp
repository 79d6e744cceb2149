#include "game/services/native_call_log.h"

#include <charconv>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/application.h"
#include "engine/core/log.h"

namespace tiptoe {
namespace {

using Json = nlohmann::ordered_json;

// A float written as its shortest decimal form (0.7f as 0.7, not 0.699999988079071).
Json FloatValue(float value) {
  char text[32];
  auto [end, ec] = std::to_chars(text, text + sizeof text - 1, value);
  if (ec != std::errc()) return static_cast<double>(value);
  *end = '\0';
  return std::strtod(text, nullptr);
}

Json ArgValue(const NativeArg& arg) {
  return std::visit(
      [](const auto& v) -> Json {
        using V = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<V, float>)
          return FloatValue(v);
        else
          return v;
      },
      arg);
}

}  // namespace

NativeCallLog::NativeCallLog(std::string className, std::filesystem::path file)
    : className_(std::move(className)), file_(std::move(file)) {}

std::string NativeCallLog::Line(std::string_view method, const std::vector<NativeArg>& args) const {
  Json line = Json::object();
  line["class"] = className_;
  line["method"] = std::string(method);
  Json list = Json::array();
  for (const NativeArg& arg : args) list.push_back(ArgValue(arg));
  line["args"] = std::move(list);
  // Texts come from the game and the player; a broken byte sequence must not lose the call.
  return line.dump(-1, ' ', false, Json::error_handler_t::replace);
}

void NativeCallLog::CallStatic(std::string_view method, const std::vector<NativeArg>& args) {
  const std::string line = Line(method, args) + "\n";
  std::ofstream out(file_, std::ios::binary | std::ios::app);
  if (out) out.write(line.data(), static_cast<std::streamsize>(line.size()));
  if (out) out.flush();
  if (out) {
    reportedFailure_ = false;
    return;
  }
  // One error line per run of failures, not one per call.
  if (!reportedFailure_) Log::Error("native call log: cannot append to " + file_.string());
  reportedFailure_ = true;
}

std::shared_ptr<NativeClass> OpenNativeClass(std::string_view className) {
  return std::make_shared<NativeCallLog>(std::string(className),
                                         Application::persistentDataPath() / "native-calls.jsonl");
}

}  // namespace tiptoe
