#pragma once
// Places the active children of its object in a grid of equal cells, left to right and top to
// bottom (the skin shop's pages lay their buttons out this way). The children's anchors, sizes
// and positions are the layout's: it rewrites them at every layout, as code moves would be undone.
#include "engine/core/component.h"
#include "engine/core/enum_names.h"
#include "engine/core/math.h"
#include "engine/ui/text_layout.h"

namespace tiptoe {

class GridLayoutGroup : public Component {
  TIPTOE_COMPONENT(GridLayoutGroup, Component)

 public:
  enum class Constraint { Flexible, FixedColumnCount };

  float paddingLeft = 0, paddingRight = 0, paddingTop = 0, paddingBottom = 0;
  Vector2 cellSize{100, 100};
  Vector2 spacing;
  // Flexible: as many columns as fit the width; FixedColumnCount: constraintCount columns.
  Constraint constraint = Constraint::Flexible;
  int constraintCount = 2;
  // Where the block of cells sits inside the padded rectangle.
  TextAnchor childAlignment = TextAnchor::UpperLeft;

  int ColumnsFor(float width, int children) const;
  // Places the children (layout calls this before it walks them).
  void LayoutChildren();
};

}  // namespace tiptoe

TIPTOE_ENUM_NAMES(tiptoe::GridLayoutGroup::Constraint, {tiptoe::GridLayoutGroup::Constraint::Flexible, "Flexible"},
                  {tiptoe::GridLayoutGroup::Constraint::FixedColumnCount, "FixedColumnCount"});
