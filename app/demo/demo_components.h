#pragma once
// The behaviours of the widget demo scene (Resources/Scenes/Demo.json): a capsule steered by the
// joystick with a vision-style fan rebuilt every frame, a click counter, a fading panel and a pager.
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/mesh.h"
#include "engine/tween/tween.h"

namespace tiptoe {

class Text;
class CanvasGroup;
class PagedScrollView;

// Moves its object on the floor along the joystick's direction and turns it to face the move.
class DemoMover : public Component {
  TIPTOE_COMPONENT(DemoMover, Component)

 public:
  void Update() override;
  float speed = 3.0f;
  float limit = 4.5f;  // stays within this distance of the origin on x and z
};

// A flat fan (a sector of a disc) in front of `target`, rebuilt every frame into the same mesh.
class DemoFan : public Component {
  TIPTOE_COMPONENT(DemoFan, Component)

 public:
  void Awake() override;
  void LateUpdate() override;
  Ref<Transform> target;
  float radius = 3.0f;
  float angle = 60.0f;
  int segments = 48;

 private:
  std::shared_ptr<Mesh> mesh_;
  std::vector<Vector3> vertices_;
  float phase_ = 0;
};

// Counts the clicks it is told of and shows the count on `label`.
class DemoClickCounter : public Component {
  TIPTOE_COMPONENT(DemoClickCounter, Component)

 public:
  void Start() override;
  void Count();
  Ref<Text> label;
  int clicks = 0;
};

// Fades a canvas group out and in for ever.
class DemoFader : public Component {
  TIPTOE_COMPONENT(DemoFader, Component)

 public:
  void Start() override;
  void OnDestroy() override;
  Ref<CanvasGroup> group;
  float duration = 1.5f;

 private:
  Tween tween_;
};

// Builds a pager of `pages` pages from `pageTemplate` and names the page shown on `label`.
class DemoPager : public Component {
  TIPTOE_COMPONENT(DemoPager, Component)

 public:
  void Start() override;
  void OnDestroy() override;
  Ref<PagedScrollView> view;
  Ref<GameObject> pageTemplate;
  Ref<Text> label;
  int pages = 4;

 private:
  void OnPageCreated(GameObject* page, int index);
  void OnPageChanged(int index);
};

void RegisterDemoTypes();

}  // namespace tiptoe
