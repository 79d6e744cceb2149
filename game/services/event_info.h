#pragma once
// One analytics event, built by one of SDKManager's four builders and dropped once sent.
#include <string>

namespace tiptoe {

struct EventInfo {
  std::string category;  // "level" for level events, otherwise empty
  std::string action;    // the event name, or the level number for level events
  std::string param1;
  std::string param2;
  std::string param3;
  std::string type;  // "act", "realiza" or "pay"
  bool isPf = false;
  bool isAd = false;
};

// The compact JSON text the native SDK receives: nine string members in a fixed order,
// "gv" being the game version and the two flags written as "true"/"false".
std::string EventPayload(const EventInfo& e);

}  // namespace tiptoe
