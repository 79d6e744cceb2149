#pragma once
// The tip overlay as the services prefab builds it: a panel with an image, its label as the first
// child, both remembered by the overlay.
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/services/comm_not_destroy.h"
#include "tests/services/services_fixture.h"

namespace tiptoe {

class TipOverlayTest : public ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    GameObject* root = Make("CommTip");
    root->AddComponent<RectTransform>();
    panel = Make("TipPanel", root);
    panel->AddComponent<RectTransform>();
    panel->AddComponent<Image>()->set_color(Color(0.1f, 0.2f, 0.3f, 0.9f));
    GameObject* labelObject = Make("Label", panel);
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
  void TearDown() override {
    Comm_NotDestroy::instance.reset();
    ServicesTest::TearDown();
  }

  bool Showing(const std::string& text) const { return panel->activeSelf() && label->text() == text; }

  GameObject* panel = nullptr;
  Text* label = nullptr;
  Comm_NotDestroy* tip = nullptr;
};

}  // namespace tiptoe
