/*
 * Lets tests compare the order of component hooks across objects, since all Recorders append to
 * one list. An entry is the object's name, a dot and the hook, such as "t.Awake".
 */
#pragma once
// A component that writes every hook it receives into a shared journal.
#include <string>
#include <vector>

#include "engine/core/codecs.h"
#include "engine/core/component.h"

namespace tiptoe::testing {

class Recorder : public Component {
  TIPTOE_COMPONENT(Recorder, Component)

 public:
  // Lives as long as the process and is not emptied here, so older entries stay until a caller
  // clears them.
  static std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
  }
  void Note(const std::string& hook) { Journal().push_back(gameObject()->name() + "." + hook); }

  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override {
    ++updates;
    // Updates are counted either way, but logged only on request.
    if (logUpdates) Note("Update");
  }
  void FixedUpdate() override { ++fixedUpdates; }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void Ping() { Note("Ping"); }
  void Count(int n) { Note("Count" + std::to_string(n)); }

  int updates = 0;
  int fixedUpdates = 0;
  bool logUpdates = false;
  int value = 0;
  Ref<GameObject> other;
  Ref<Recorder> peer;
};

}  // namespace tiptoe::testing
