#pragma once
// A world with a screen canvas on a window of a chosen size, and helpers to build UI elements and
// press them through the UI input pass.
#include <string>

#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_event_system.h"
#include "engine/ui/ui_layout.h"
#include "tests/support/scene_fixture.h"

namespace tiptoe::testing {

class UIFixture : public SceneFixture {
 protected:
  void SetUp() override {
    Input::Reset();
    SetScreen(1080, 1920);
  }
  void TearDown() override {
    Input::Reset();
    Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight);
  }
  void SetScreen(int w, int h) { Screen::SetSize(w, h); }

  // A root overlay canvas scaled from the 1080 x 1920 reference.
  Canvas* MakeCanvas(const std::string& name = "Canvas", float match = 0) {
    GameObject* go = Make(name);
    go->AddComponent<RectTransform>();
    auto* canvas = go->AddComponent<Canvas>();
    auto* scaler = go->AddComponent<CanvasScaler>();
    scaler->matchWidthOrHeight = match;
    return canvas;
  }

  RectTransform* MakeRect(const std::string& name, GameObject* parent, Vector2 anchorMin, Vector2 anchorMax,
                          Vector2 anchoredPosition, Vector2 sizeDelta, Vector2 pivot = {0.5f, 0.5f}) {
    GameObject* go = Make(name, parent);
    auto* rt = go->AddComponent<RectTransform>();
    rt->set_anchorMin(anchorMin);
    rt->set_anchorMax(anchorMax);
    rt->set_pivot(pivot);
    rt->set_sizeDelta(sizeDelta);
    rt->set_anchoredPosition(anchoredPosition);
    return rt;
  }
  // A centred element of the given size at a position relative to its parent's centre.
  RectTransform* MakeBox(const std::string& name, GameObject* parent, Vector2 position, Vector2 size) {
    return MakeRect(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
  }

  void Layout() { LayoutUI(world, Screen::width(), Screen::height()); }
  UIEventSystem& events() { return world.GetSystem<UIEventSystem>(); }
  void Click(Vector2 screenPoint, int pointer = -1) {
    events().PointerDown(pointer, screenPoint);
    events().PointerUp(pointer, screenPoint);
  }
};

}  // namespace tiptoe::testing
