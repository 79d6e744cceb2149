#pragma once
// The tip overlay as the services prefab builds it: a panel with an image, its label as the first
// child, both remembered by the overlay, all under one root that survives scene loads.
#include "engine/core/world.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/services/comm_not_destroy.h"
#include "tests/services/services_fixture.h"

namespace tiptoe {

struct TipOverlayParts {
  explicit TipOverlayParts(World& world) {
    GameObject* root = world.CreateGameObject("CommTip");
    root->AddComponent<RectTransform>();
    panel = world.CreateGameObject("TipPanel");
    panel->transform()->SetParent(root->transform(), false);
    panel->AddComponent<RectTransform>();
    panel->AddComponent<Image>()->set_color(Color(0.1f, 0.2f, 0.3f, 0.9f));
    GameObject* labelObject = world.CreateGameObject("Label");
    labelObject->transform()->SetParent(panel->transform(), false);
    labelObject->AddComponent<RectTransform>();
    label = labelObject->AddComponent<Text>();
    label->set_text("old text");
    label->set_color(Color(1, 1, 1, 1));
    panel->SetActive(false);
    // The references are scene data, set before the overlay wakes, as a scene file sets them.
    GameObject* holder = world.CreateLoading("TipOverlay");
    holder->transform()->SetParent(root->transform(), false);
    tip = holder->AddComponent<Comm_NotDestroy>();
    tip->btn_commTip = panel;
    tip->label_commTip = labelObject;
    world.AwakeLoaded({holder});
  }
  ~TipOverlayParts() { Comm_NotDestroy::instance.reset(); }

  bool Showing(const std::string& text) const { return panel->activeSelf() && label->text() == text; }

  GameObject* panel = nullptr;
  Text* label = nullptr;
  Comm_NotDestroy* tip = nullptr;
};

class TipOverlayTest : public ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    overlay = std::make_unique<TipOverlayParts>(world);
    panel = overlay->panel;
    label = overlay->label;
    tip = overlay->tip;
  }
  void TearDown() override {
    overlay.reset();
    ServicesTest::TearDown();
  }

  bool Showing(const std::string& text) const { return overlay->Showing(text); }

  std::unique_ptr<TipOverlayParts> overlay;
  GameObject* panel = nullptr;
  Text* label = nullptr;
  Comm_NotDestroy* tip = nullptr;
};

}  // namespace tiptoe
