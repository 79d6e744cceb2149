/*
 * Moves a capsule, redraws a fan, counts clicks, fades a panel and labels pages, with each
 * behaviour driven by the engine's lifecycle calls. The definition blocks bind field and method
 * names to members, and RegisterDemoTypes adds the classes to the type registry. The behaviours
 * share no state with one another. The fan depends on Awake having sized its buffers before
 * LateUpdate writes them, and the pager on subscribing before it builds its pages.
 */
#include "app/demo/demo_components.h"

#include <cmath>

#include "engine/core/codecs.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/render/mesh_renderer.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/joystick.h"
#include "engine/ui/paged_scroll_view.h"
#include "engine/ui/text.h"

namespace tiptoe {

TIPTOE_DEFINE_COMPONENT(DemoMover) {
  t.Field("speed", &DemoMover::speed);
  t.Field("limit", &DemoMover::limit);
}

void DemoMover::Update() {
  Joystick* stick = Joystick::Instance();
  if (!stick) return;
  // The direction's length scales the step, so a half-pushed stick moves at half speed.
  Vector2 d = stick->Direction();
  // Compares a squared length, so the cut-off is a deflection of 0.001. Returning here keeps the
  // last facing, as a zero vector gives LookRotation no direction.
  if (d.sqrMagnitude() < 1e-6f) return;
  Vector3 move{d.x, 0, d.y};
  Vector3 p = transform()->position() + move * (speed * Time::deltaTime());
  p.x = Mathf::Clamp(p.x, -limit, limit);
  p.z = Mathf::Clamp(p.z, -limit, limit);
  transform()->SetPositionAndRotation(p, Quaternion::LookRotation(move));
}

TIPTOE_DEFINE_COMPONENT(DemoFan) {
  t.Field("target", &DemoFan::target);
  t.Field("radius", &DemoFan::radius);
  t.Field("angle", &DemoFan::angle);
  t.Field("segments", &DemoFan::segments);
}

void DemoFan::Awake() {
  // At least 2 keeps the division in LateUpdate away from zero. The buffers are sized from this
  // value, so it must not grow after Awake.
  segments = std::clamp(segments, 2, 512);
  mesh_ = std::make_shared<Mesh>();
  std::vector<int32_t> triangles;
  for (int i = 0; i < segments; ++i) {
    // Vertex 0 is the tip and the rim follows it. With 2 segments the triangles are 0,1,2 and
    // 0,2,3, which takes 4 vertices, hence segments + 2 below.
    triangles.push_back(0);
    triangles.push_back(i + 1);
    triangles.push_back(i + 2);
  }
  vertices_.assign(static_cast<size_t>(segments) + 2, Vector3{});
  mesh_->SetVertices(vertices_);
  mesh_->SetTriangles(triangles);
  if (auto* filter = GetComponent<MeshFilter>()) filter->set_sharedMesh(mesh_);
}

void DemoFan::LateUpdate() {
  if (!target) return;
  // The fan breathes a little so that the per-frame rebuild shows.
  phase_ += Time::deltaTime();
  // The sine swings the factor between 0.8 and 1.0, so a radius of 3 gives a reach from 2.4 to 3.
  const float reach = radius * (0.9f + 0.1f * std::sin(phase_ * 3.0f));
  transform()->SetPositionAndRotation(target->position() + Vector3{0, 0.02f, 0}, target->rotation());
  vertices_[0] = Vector3::zero();
  const float half = angle * 0.5f * Mathf::Deg2Rad;
  for (int i = 0; i <= segments; ++i) {
    // Spreads the rim evenly about the forward axis: at 60 degrees and 48 segments, i = 0 gives
    // -30, i = 24 gives 0 and i = 48 gives +30.
    float a = -half + (2.0f * half) * static_cast<float>(i) / static_cast<float>(segments);
    vertices_[static_cast<size_t>(i) + 1] = {std::sin(a) * reach, 0, std::cos(a) * reach};
  }
  mesh_->SetVertices(vertices_);
}

TIPTOE_DEFINE_COMPONENT(DemoClickCounter) {
  t.Field("label", &DemoClickCounter::label);
  t.Method("Count", &DemoClickCounter::Count);
}

void DemoClickCounter::Start() {
  if (label) label->set_text("Clicks: " + std::to_string(clicks));
}

void DemoClickCounter::Count() {
  ++clicks;
  if (label) label->set_text("Clicks: " + std::to_string(clicks));
}

TIPTOE_DEFINE_COMPONENT(DemoFader) {
  t.Field("group", &DemoFader::group);
  t.Field("duration", &DemoFader::duration);
}

void DemoFader::Start() {
  if (group) tween_ = DOFade(group.get(), 0.15f, duration).SetLoops(-1, LoopType::Yoyo).SetEase(Ease::InOutQuad);
}

// The tween loops without end, so it has to be stopped here.
void DemoFader::OnDestroy() { tween_.Kill(); }

TIPTOE_DEFINE_COMPONENT(DemoPager) {
  t.Field("view", &DemoPager::view);
  t.Field("pageTemplate", &DemoPager::pageTemplate);
  t.Field("label", &DemoPager::label);
  t.Field("pages", &DemoPager::pages);
}

void DemoPager::Start() {
  if (!view || !pageTemplate) return;
  // Both handlers are attached before Build, so that pages created during it get their text and
  // colour.
  view->onPageCreated.Subscribe(this, &DemoPager::OnPageCreated);
  view->onPageChanged.Subscribe(this, &DemoPager::OnPageChanged);
  view->Build(pageTemplate.get(), pages);
  // Fills the label for the starting page without relying on a change event.
  OnPageChanged(view->currentPage());
}

void DemoPager::OnDestroy() {
  if (!view) return;
  view->onPageCreated.Unsubscribe(this, &DemoPager::OnPageCreated);
  view->onPageChanged.Unsubscribe(this, &DemoPager::OnPageChanged);
}

void DemoPager::OnPageCreated(GameObject* page, int index) {
  static const Color colours[] = {
      {0.96f, 0.72f, 0.62f}, {0.66f, 0.84f, 0.72f}, {0.64f, 0.76f, 0.92f}, {0.93f, 0.85f, 0.58f}};
  if (auto* text = page->GetComponentInChildren<Text>()) text->set_text("Page " + std::to_string(index + 1));
  // Colours repeat after four pages: index 5 is titled "Page 6" and takes colour 1.
  if (auto* graphic = page->GetComponent<Graphic>()) graphic->set_color(colours[index % 4]);
}

void DemoPager::OnPageChanged(int index) {
  if (label) label->set_text("Page " + std::to_string(index + 1) + " / " + std::to_string(pages));
}

void RegisterDemoTypes() {
  TypeRegistry::Add<DemoMover>();
  TypeRegistry::Add<DemoFan>();
  TypeRegistry::Add<DemoClickCounter>();
  TypeRegistry::Add<DemoFader>();
  TypeRegistry::Add<DemoPager>();
}

}  // namespace tiptoe
