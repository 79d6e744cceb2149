/*
 * Shows a row of pages by sliding their shared parent: page i sits at x = i * width, and a content
 * x of -currentPage_ * width brings the current page to the centre. Build fills pages_,
 * LayoutPages places them, and page turns go through GoToPage, which by default only changes
 * currentPage_ and leaves the movement to Update. While dragging_ is set the drag handlers own the
 * content's position and Update stays out.
 */
#include "engine/ui/paged_scroll_view.h"

#include <cmath>
#include <string>

#include "engine/core/codecs.h"
#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/ui/rect_transform.h"

namespace tiptoe {

TIPTOE_DEFINE_COMPONENT(PagedScrollView) {
  t.Field("content", &PagedScrollView::content);
  t.Field("pageWidth", &PagedScrollView::pageWidth).Min(0);
  t.Field("swipeThreshold", &PagedScrollView::swipeThreshold).Min(0);
  t.Field("snapTime", &PagedScrollView::snapTime).Min(0);
  t.Field("keyboardPaging", &PagedScrollView::keyboardPaging);
  t.Method("NextPage", &PagedScrollView::NextPage);
  t.Method("PreviousPage", &PagedScrollView::PreviousPage);
}

// A holder made here has zero size, so the centre anchors of the pages all resolve to its origin
// and a page's anchored x is its offset in the row.
RectTransform* PagedScrollView::EnsureContent() {
  if (RectTransform* c = content.get()) return c;
  GameObject* go = world()->CreateGameObject("Content");
  go->transform()->SetParent(transform(), false);
  auto* rt = go->AddComponent<RectTransform>();
  rt->set_anchorMin({0.5f, 0.5f});
  rt->set_anchorMax({0.5f, 0.5f});
  rt->set_sizeDelta({0, 0});
  content = rt;
  return rt;
}

// The result is always positive, which OnEndDrag needs as it divides by it: an unusable pageWidth
// falls back to the view's width, and that to 1.
float PagedScrollView::effectivePageWidth() const {
  if (pageWidth > 0 && std::isfinite(pageWidth)) return pageWidth;
  if (auto* rt = gameObject()->GetComponent<RectTransform>()) {
    float w = rt->size().x;
    if (w > 0) return w;
  }
  return 1;
}

GameObject* PagedScrollView::page(int index) const {
  if (index < 0 || index >= pageCount()) return nullptr;
  return pages_[static_cast<size_t>(index)].get();
}

void PagedScrollView::Build(GameObject* pageTemplate, int count) {
  if (!pageTemplate) {
    Log::Error("PagedScrollView on " + gameObject()->name() + ": no page template");
    return;
  }
  if (count < 0 || count > kMaxPages) {
    Log::Error("PagedScrollView on " + gameObject()->name() + ": page count " + std::to_string(count) + " outside 0.." +
               std::to_string(kMaxPages));
    return;
  }
  // Reached only with valid arguments, so a rejected call keeps the earlier pages. A count of 0
  // just empties the view.
  for (auto& old : pages_)
    if (old) world()->DestroyImmediate(old.get());
  pages_.clear();
  currentPage_ = 0;
  RectTransform* holder = EnsureContent();
  for (int i = 0; i < count; ++i) {
    GameObject* copy = world()->Instantiate(*pageTemplate, holder->transform());
    copy->SetActive(true);
    pages_.emplace_back(copy);
  }
  // Placed before the reports, so that handlers see every page in position and the final
  // pageCount().
  LayoutPages();
  for (int i = 0; i < count; ++i)
    if (GameObject* p = page(i)) onPageCreated.Raise(p, i);
}

void PagedScrollView::LayoutPages() {
  EnsureContent();
  float w = effectivePageWidth();
  Vector2 viewSize = w > 0 ? Vector2{w, 0} : Vector2{};
  if (auto* rt = gameObject()->GetComponent<RectTransform>()) viewSize.y = rt->size().y;
  for (int i = 0; i < pageCount(); ++i) {
    GameObject* p = page(i);
    if (!p) continue;
    auto* rt = p->GetComponent<RectTransform>();
    if (!rt) rt = p->AddComponent<RectTransform>();
    rt->set_anchorMin({0.5f, 0.5f});
    rt->set_anchorMax({0.5f, 0.5f});
    rt->set_pivot({0.5f, 0.5f});
    rt->set_sizeDelta({w, viewSize.y});
    // Comes last because this setter is the one that writes the Transform, using the anchors and
    // pivot set above. With w = 300 the pages land at 0, 300 and 600.
    rt->set_anchoredPosition({static_cast<float>(i) * w, 0});
  }
  SetContentX(contentTarget());
}

float PagedScrollView::contentTarget() const { return -static_cast<float>(currentPage_) * effectivePageWidth(); }

float PagedScrollView::contentPosition() const {
  RectTransform* c = content.get();
  return c ? c->anchoredPosition().x : 0.0f;
}

void PagedScrollView::SetContentX(float x) {
  RectTransform* c = EnsureContent();
  Vector2 p = c->anchoredPosition();
  if (p.x != x) c->set_anchoredPosition({x, p.y});
}

// NextPage on the last page clamps to the same index and so reports nothing. The report comes when
// the page is chosen, not when the content arrives there.
void PagedScrollView::GoToPage(int index, bool animate) {
  if (pageCount() == 0) return;
  index = std::min(std::max(index, 0), pageCount() - 1);
  bool changed = index != currentPage_;
  currentPage_ = index;
  if (!animate) SetContentX(contentTarget());
  if (changed) onPageChanged.Raise(index);
}

// Converts pointer pixels to content units: at a world scale of 2, 10 pixels are 5 units. A scale
// near zero counts as 1 to avoid the division.
float PagedScrollView::UnitsPerPixel() const {
  float s = std::fabs(transform()->lossyScale().x);
  return s > 1e-6f ? 1.0f / s : 1.0f;
}

void PagedScrollView::OnBeginDrag(Vector2 screenPoint) {
  dragging_ = true;
  dragStartPointer_ = screenPoint.x;
  dragStartContent_ = contentPosition();
}

void PagedScrollView::OnDrag(Vector2 screenPoint) {
  if (!dragging_) return;
  float w = effectivePageWidth();
  // Drags stop a quarter page beyond the first and the last page.
  float lo = -static_cast<float>(std::max(pageCount() - 1, 0)) * w - w * 0.25f;
  float hi = w * 0.25f;
  // Measured from the start of the drag rather than step by step, so clamped overshoot never
  // accumulates. Three pages of 300 allow x from -675 to 75.
  SetContentX(Mathf::Clamp(dragStartContent_ + (screenPoint.x - dragStartPointer_) * UnitsPerPixel(), lo, hi));
}

void PagedScrollView::OnEndDrag(Vector2 screenPoint) {
  if (!dragging_) return;
  // Takes in the release point while dragging_ is still set, as OnDrag ignores calls without it.
  OnDrag(screenPoint);
  dragging_ = false;
  float w = effectivePageWidth();
  float moved = (screenPoint.x - dragStartPointer_) * UnitsPerPixel();
  int nearest = static_cast<int>(std::lround(-contentPosition() / w));
  int target = nearest;
  // A short swipe still turns the page: with w = 300 and a threshold of 0.15, moving -60 leaves
  // page 0 nearest but passes 45, so page 1 is chosen. GoToPage clamps a target beyond either end.
  if (nearest == currentPage_ && std::fabs(moved) >= swipeThreshold * w)
    target = moved < 0 ? currentPage_ + 1 : currentPage_ - 1;
  GoToPage(target);
}

void PagedScrollView::OnEnable() { RegistryOf<PagedScrollView>(*world()).Add(this); }
void PagedScrollView::OnDisable() { RegistryOf<PagedScrollView>(*world()).Remove(this); }

void PagedScrollView::Update() {
  if (dragging_ || !content) return;
  float target = contentTarget();
  float x = contentPosition();
  if (x == target) return;
  float dt = world() ? world()->unscaledDeltaTime() : 0.0f;
  // Exponential approach: about 95 % of the way after snapTime.
  float k = snapTime > 0 ? 1.0f - std::exp(-3.0f * dt / snapTime) : 1.0f;
  float next = x + (target - x) * k;
  // The approach only ever covers a fraction of the remaining distance, so the last half unit is
  // jumped; x then equals the target and later updates return early.
  if (std::fabs(target - next) < 0.5f) next = target;
  SetContentX(next);
}

}  // namespace tiptoe
