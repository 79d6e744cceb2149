#pragma once
// The hub fixture with the economy's notifications plugged in, as the game manager plugs them:
// gold, item, skin and purchase changes reach the labels and buttons under test.
#include "game/economy/economy_wiring.h"
#include "tests/screens/hub_fixture.h"

namespace tiptoe {

class ShopTest : public HubTest {
 protected:
  void SetUp() override {
    HubTest::SetUp();
    InstallEconomyAnalytics(world);
  }

  // A popup named `name` beside the hub, as the hub looks its popups up.
  GameObject* MakePopup(const std::string& name) {
    GameObject* popup = Make(name, hub->transform()->parent()->gameObject());
    popup->SetActive(false);
    return popup;
  }
};

}  // namespace tiptoe
