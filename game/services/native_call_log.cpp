#include "game/services/native_call_log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/progress/player_data.h"
#include "game/services/advert_layer.h"
#include "game/services/desktop_store.h"
#include "game/services/store_receipts.h"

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

namespace {

// Appends `line` whole or not at all. After a torn last line (a kill or a full disk in an earlier
// run) it starts on a new line, so that the torn one stays alone; a write that fails part way is
// cut back to where it began (and should even that fail, the next line still starts afresh).
bool AppendWholeLine(const std::filesystem::path& file, std::string line) {
  int fd = ::open(file.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    ::close(fd);
    return false;
  }
  const off_t start = st.st_size;
  char last = '\n';
  if (start > 0 && ::pread(fd, &last, 1, start - 1) == 1 && last != '\n') line.insert(line.begin(), '\n');
  size_t written = 0;
  while (written < line.size()) {
    ssize_t n = ::write(fd, line.data() + written, line.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    written += static_cast<size_t>(n);
  }
  const bool whole = written == line.size();
  if (!whole && written > 0 && ::ftruncate(fd, start) != 0)
    Log::Error("native call log: cannot cut a torn line off " + file.string());
  return ::close(fd) == 0 && whole;
}

}  // namespace

void NativeCallLog::CallStatic(std::string_view method, const std::vector<NativeArg>& args) {
  if (AppendWholeLine(file_, Line(method, args) + "\n")) {
    reportedFailure_ = false;
    return;
  }
  // One error line per run of failures, not one per call.
  if (!reportedFailure_) Log::Error("native call log: cannot append to " + file_.string());
  reportedFailure_ = true;
}

NativeStandIn::NativeStandIn(std::string className, std::filesystem::path file)
    : log_(std::move(className), std::move(file)) {
  // A phone's store reports the purchases it remembers when its SDK starts. The record that holds
  // ad removal already needs no restore: reporting one on every start would send a pay event and
  // a save each launch.
  if (PlayerData::Instance().RemoveADS) return;
  std::string why;
  std::optional<std::vector<StoreReceipt>> receipts = StoreReceipts::InDataFolder().Load(&why);
  if (!receipts) Log::Error("native stand-in: the store's receipts are not read: " + why);
  if (!receipts || receipts->empty()) return;
  if (World* world = World::Current()) DesktopStore::In(*world).ReportRestore();
}

void NativeStandIn::CallStatic(std::string_view method, const std::vector<NativeArg>& args) {
  log_.CallStatic(method, args);
  if (method == "QB_playFullScreenVideo") PlayFullScreenVideo();
  if (method == "QB_purchase") Purchase(args);
}

void NativeStandIn::Purchase(const std::vector<NativeArg>& args) {
  World* world = World::Current();
  if (!world) {
    Log::Error("native stand-in: no running game to open the store in; the purchase is not answered");
    return;
  }
  auto text = [&](size_t i) {
    const std::string* s = i < args.size() ? std::get_if<std::string>(&args[i]) : nullptr;
    return s ? *s : std::string();
  };
  if (text(0).empty()) {
    Log::Error("native stand-in: a purchase without a product id is not answered");
    return;
  }
  DesktopStore::In(*world).Purchase({text(0), text(1), text(2)});
}

void NativeStandIn::PlayFullScreenVideo() {
  World* world = World::Current();
  if (!world) {
    Log::Error("native stand-in: no running game to play the full-screen video in; it is not answered");
    return;
  }
  // The answer comes from the layer's frame, never inside the call, as a phone's SDK answers
  // after its video; the bridge is looked up then, by name, as the native side addresses it.
  AdvertLayer::In(*world).ShowFullScreen(AdvertLayer::Kind::NativeVideo, kVideoSeconds, [world](bool watched) {
    GameObject* bridge = world->Find(kAnswersTo);
    const char* answer = watched ? "onPlayFullScreenVideoSuccess" : "onPlayFullScreenVideoFail";
    if (!bridge) {
      Log::Error(std::string("native stand-in: no scene object ") + kAnswersTo + " to send " + answer + " to");
      return;
    }
    // A head code and the content, as every native answer is written.
    bridge->SendMessage(answer, std::string(watched ? "1watched" : "1closed"));
  });
}

std::shared_ptr<NativeClass> OpenNativeClass(std::string_view className) {
  return std::make_shared<NativeStandIn>(std::string(className),
                                         Application::persistentDataPath() / "native-calls.jsonl");
}

}  // namespace tiptoe
