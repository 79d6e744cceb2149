#pragma once
// A class of the phone's native SDK, reached by static calls with no result. Arguments keep the
// native primitive type they are passed as: texts, 32-bit integers, floats, doubles, booleans.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tiptoe {

using NativeArg = std::variant<std::string, int32_t, float, double, bool>;

class NativeClass {
 public:
  virtual ~NativeClass() = default;
  virtual void CallStatic(std::string_view method, const std::vector<NativeArg>& args) = 0;
};

// Opens the native class of that fully qualified name. On the desktop there is no native SDK: the
// stand-in writes every call to "native-calls.jsonl" in the persistent data folder.
std::shared_ptr<NativeClass> OpenNativeClass(std::string_view className);

}  // namespace tiptoe
