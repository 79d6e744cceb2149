#pragma once
// Coins that burst out of a point of the screen and fly, one after the other, into a gold label,
// which bounces as each one lands: the player sees the reward go where it is counted.
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace tiptoe {

class Transform;

class CoinFlyEffect : public Component {
  TIPTOE_COMPONENT(CoinFlyEffect, Component)

 public:
  // Flies `count` copies of `coin` from `from`'s position to `target`'s.
  void Play(Transform* from);
  // Coins still in the air.
  int flying() const { return flying_; }

  // The coin to copy, kept inactive below this object.
  Ref<GameObject> coin;
  Ref<Transform> target;
  int count = 8;
  // How far (canvas units) the coins scatter before they fly, and how long that takes.
  float spread = 140;
  float scatterTime = 0.25f;
  // The flight of one coin, and the time between two coins setting off.
  float time = 0.6f;
  float interval = 0.07f;
  // How much the target grows when a coin lands.
  float punch = 1.2f;

  static constexpr int kMaxCoins = 40;

 private:
  void Land(GameObject* coinCopy);
  int flying_ = 0;
};

}  // namespace tiptoe
