#pragma once
// Turns the frame's pointer input into UI events. A press goes to the topmost element under it that
// takes presses; walking up from there, the first button, toggle or joystick owns the press (a
// press that starts on the joystick area belongs to the joystick), and the first page view above
// takes the press over once it moves further than dragThreshold pixels (the button then gets no
// click). A click is a release over the button or toggle that was pressed.
//
// Each frame, after the platform has fed Input and before World::Tick, the front end calls
// UIEventSystem::ProcessFrame(world), so that the frame's Update hooks see the joystick already
// moved. Should a front end not call it, the system does the same work after the frame's Update
// hooks (a frame later for the game). Tests and replays may also inject pointer events directly.
//
// The phone's back key (Escape, a pad's B) clicks the topmost button marked as its target
// (Button::backKey) that a tap could reach; with none, it does nothing.
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/world.h"

namespace tiptoe {

class Joystick;
class PagedScrollView;
class Selectable;

class UIEventSystem : public WorldSystem {
 public:
  explicit UIEventSystem(World& world) : world_(world) {}

  // Reads Input (touches, else the left mouse button; keys and gamepad for the joystick and the
  // page views) and dispatches. Lays the UI out for the current Screen size first.
  static void ProcessFrame(World& world);
  void Process();

  // Pointer events in screen points (origin bottom-left). `pointerId`: a finger id, or -1 for the
  // mouse.
  void PointerDown(int pointerId, Vector2 screenPoint);
  void PointerMove(int pointerId, Vector2 screenPoint);
  void PointerUp(int pointerId, Vector2 screenPoint);
  // The press ends without a click (a touch taken by the system).
  void PointerCancel(int pointerId);

  // Pixels a press must move before a page view takes it as a drag.
  float dragThreshold = 10;

  void AfterUpdate(float dt, float unscaledDt) override;
  void EndOfFrame() override { processedThisFrame_ = false; }
  // The presses under way.
  std::unique_ptr<SystemState> SaveState() override {
    return std::make_unique<KeptState<Kept>>(Kept{pointers_, processedThisFrame_, dragThreshold});
  }
  void RestoreState(const SystemState& state) override {
    const Kept& kept = static_cast<const KeptState<Kept>&>(state).value;
    pointers_ = kept.pointers;
    processedThisFrame_ = kept.processed;
    dragThreshold = kept.dragThreshold;
  }

 private:
  struct Pointer {
    int id;
    Vector2 pressPoint;
    Ref<Selectable> pressed;
    Ref<Joystick> joystick;
    Ref<PagedScrollView> dragView;
    bool dragging = false;
  };
  struct Kept {
    std::vector<Pointer> pointers;
    bool processed;
    float dragThreshold;
  };
  Pointer* Find(int id);
  void Relayout();
  void Release(int pointerId, Vector2 screenPoint, bool click);
  void PressBackKey();

  World& world_;
  std::vector<Pointer> pointers_;
  bool processedThisFrame_ = false;
};

}  // namespace tiptoe
