#pragma once
// Component classes for the scene file tests and the fuzz target: one with a field of every kind
// scene files carry, one that journals its hooks, two with bounded and required fields, and an
// asset type with its loader.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/codecs.h"
#include "engine/core/component.h"
#include "engine/core/level_event.h"

namespace tiptoe::testing {

enum class Mood { Calm = 0, Alert = 1, Chasing = 2 };

class TestAsset : public Object {
 public:
  static constexpr const char* kAssetType = "TestAsset";
  std::string text;
};

// An asset type nobody registers a loader for.
class OrphanAsset : public Object {
 public:
  static constexpr const char* kAssetType = "OrphanAsset";
};

// Writes every hook it receives into a shared journal, as "<object>.<hook>".
class Probe : public Component {
  TIPTOE_COMPONENT(Probe, Component)

 public:
  static std::vector<std::string>& Journal();
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Ping();
  void Count(int n);
  void Place(int n, const std::string& where);

  int value = 0;
  Ref<GameObject> other;
};

class Everything : public Component {
  TIPTOE_COMPONENT(Everything, Component)

 public:
  bool flag = false;
  int count = 0;
  uint8_t small = 0;
  float speed = 0;
  std::string label;
  Mood mood = Mood::Calm;
  Vector2 size;
  Vector3 offset;
  Quaternion turn;
  Color tint;
  Ref<GameObject> target;
  Ref<Transform> anchor;
  Ref<Probe> probe;
  Ref<Component> anything;
  std::vector<int> numbers;
  std::vector<std::string> words;
  std::vector<Ref<GameObject>> targets;
  std::vector<Ref<Probe>> probes;
  LevelEvent onFire;
  std::shared_ptr<TestAsset> asset;
  std::vector<std::shared_ptr<TestAsset>> assets;
  std::shared_ptr<OrphanAsset> orphan;
  Ref<GameObject> spawn;  // a prefab template
};

// Fields with declared bounds and a required reference.
class Rules : public Component {
  TIPTOE_COMPONENT(Rules, Component)

 public:
  float speed = 1;           // at least 0
  int index = 0;             // 0..3
  std::vector<float> times;  // each at least 0
  float drift = 0;           // unbounded: negative values mean something
  Ref<GameObject> rig;       // required
};

// A required asset.
class Skinned : public Component {
  TIPTOE_COMPONENT(Skinned, Component)

 public:
  std::shared_ptr<TestAsset> skin;
};

// A class scene files cannot create.
class AbstractPart : public Component {
  TIPTOE_COMPONENT(AbstractPart, Component)
};

// Adds the classes above to the registry and the TestAsset loader (reads {"text": ...} from the
// resource file); harmless to call again.
void RegisterTestTypes();

}  // namespace tiptoe::testing

TIPTOE_ENUM_NAMES(tiptoe::testing::Mood, {tiptoe::testing::Mood::Calm, "Calm"}, {tiptoe::testing::Mood::Alert, "Alert"},
                  {tiptoe::testing::Mood::Chasing, "Chasing"});
