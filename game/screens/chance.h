#pragma once
// The chest keys on the level's screens: one icon per key slot, greyed while its slot is empty,
// and the key that flies from a gift box into its slot.
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace tiptoe {

class Material;
class Transform;

class Chance : public Component {
  TIPTOE_COMPONENT(Chance, Component)

 public:
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

  void UpdateChance();
  void HaveChance();
  void NoChance();

  // The key slot this icon stands for, 1 to 3.
  int chanceID = 1;
  // The look of an empty slot.
  std::shared_ptr<Material> material;
};

class ChanceAnimation : public Component {
  TIPTOE_COMPONENT(ChanceAnimation, Component)

 public:
  void OnEnable() override;
  void OnDisable() override;

  // Flies a key from `obj` (seen through the main camera) to the slot of the key count.
  void PlayAnim(GameObject* obj);

  std::vector<Ref<Transform>> endPosition;
  Vector3 posOffset;
  float time = 1;
};

// An endless pulse that draws the eye to a chest.
class ChestEffect : public Component {
  TIPTOE_COMPONENT(ChestEffect, Component)

 public:
  void Start() override;

  float scale = 1.2f;
  float time = 0.1f;
  float wait = 3;
};

}  // namespace tiptoe
