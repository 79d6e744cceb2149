#pragma once
// A row of swipeable pages (the skin shop's pools). Build makes the pages from a template and
// reports each one; LayoutPages puts them side by side, one view wide; a swipe or drag past
// swipeThreshold of a page (or the left and right arrow keys) moves to the neighbouring page, which
// is reported through onPageChanged. The view clips what lies outside it.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/notification.h"
#include "engine/core/object.h"

namespace tiptoe {

class GameObject;
class RectTransform;

class PagedScrollView : public Component {
  TIPTOE_COMPONENT(PagedScrollView, Component)

 public:
  static constexpr int kMaxPages = 256;

  // The object the pages are made children of; none: a "Content" child is made on Build.
  Ref<RectTransform> content;
  // Distance between page centres in the view's units; 0: the view's width.
  float pageWidth = 0;
  // Fraction of a page a drag must cover to turn the page.
  float swipeThreshold = 0.15f;
  // Seconds (real time) the content takes to settle on a page.
  float snapTime = 0.2f;
  bool keyboardPaging = true;

  Notification<GameObject*, int> onPageCreated;
  Notification<int> onPageChanged;

  // Makes `count` active copies of `pageTemplate` under the content, reporting each (page, index)
  // in index order; pages of an earlier Build are destroyed. Lays the pages out and shows page 0.
  void Build(GameObject* pageTemplate, int count);
  void LayoutPages();
  int pageCount() const { return static_cast<int>(pages_.size()); }
  GameObject* page(int index) const;
  int currentPage() const { return currentPage_; }
  // Moves to the page (clamped to the pages there are); reports it when it changes.
  void GoToPage(int index, bool animate = true);
  void NextPage() { GoToPage(currentPage_ + 1); }
  void PreviousPage() { GoToPage(currentPage_ - 1); }
  // Where the content's x settles for the current page, and where it is now.
  float contentTarget() const;
  float contentPosition() const;
  float effectivePageWidth() const;

  // Pointer drags in screen points, from the UI input pass.
  void OnBeginDrag(Vector2 screenPoint);
  void OnDrag(Vector2 screenPoint);
  void OnEndDrag(Vector2 screenPoint);
  bool isDragging() const { return dragging_; }

  void Update() override;
  // Enabled views join their world's RegistryOf<PagedScrollView>, where keyboard paging finds them.
  void OnEnable() override;
  void OnDisable() override;

 private:
  RectTransform* EnsureContent();
  void SetContentX(float x);
  float UnitsPerPixel() const;

  std::vector<Ref<GameObject>> pages_;
  int currentPage_ = 0;
  bool dragging_ = false;
  float dragStartPointer_ = 0;
  float dragStartContent_ = 0;
};

}  // namespace tiptoe
