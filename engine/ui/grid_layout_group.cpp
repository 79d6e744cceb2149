/*
 * Arranges child rectangles into rows and columns of equal cells. LayoutChildren gathers the
 * children that take part, asks ColumnsFor how many fit side by side, aligns the whole block
 * inside the padding and then writes each child's anchors, size and position. It reads the
 * object's own rectangle, so that must be up to date first.
 */
#include "engine/ui/grid_layout_group.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/codecs.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/rect_transform.h"

namespace tiptoe {

TIPTOE_DEFINE_COMPONENT(GridLayoutGroup) {
  t.Field("paddingLeft", &GridLayoutGroup::paddingLeft);
  t.Field("paddingRight", &GridLayoutGroup::paddingRight);
  t.Field("paddingTop", &GridLayoutGroup::paddingTop);
  t.Field("paddingBottom", &GridLayoutGroup::paddingBottom);
  t.Field("cellSize", &GridLayoutGroup::cellSize);
  t.Field("spacing", &GridLayoutGroup::spacing);
  t.Field("constraint", &GridLayoutGroup::constraint);
  t.Field("constraintCount", &GridLayoutGroup::constraintCount).Min(1);
  t.Field("childAlignment", &GridLayoutGroup::childAlignment);
}

int GridLayoutGroup::ColumnsFor(float width, int children) const {
  if (constraint == Constraint::FixedColumnCount) return std::max(constraintCount, 1);
  float step = cellSize.x + spacing.x;
  // A row of n cells has only n - 1 gaps, so one spacing is added to the room. With width 320,
  // cells of 100 and spacing 10, 330 / 110 gives 3 columns.
  float room = width - paddingLeft - paddingRight + spacing.x;
  // A zero, negative or NaN step, or a width that is not finite, cannot be divided up, so all
  // children go in one row.
  if (!(step > 0) || !std::isfinite(room)) return std::max(children, 1);
  // The small addition keeps a quotient such as 2.99999 from losing a column that fits exactly; at
  // least one column remains however narrow the area is.
  return std::max(1, static_cast<int>(std::floor(room / step + 1e-4f)));
}

void GridLayoutGroup::LayoutChildren() {
  auto* own = gameObject()->GetComponent<RectTransform>();
  if (!own) return;
  std::vector<RectTransform*> cells;
  // Inactive children, and those without a RectTransform, take no cell and leave no gap.
  for (Transform* child : transform()->children())
    if (child->gameObject()->activeSelf())
      if (auto* rt = child->gameObject()->GetComponent<RectTransform>()) cells.push_back(rt);
  if (cells.empty()) return;

  Rect area = own->rect();
  int n = static_cast<int>(cells.size());
  // Capped at the child count, so that alignment centres the cells in use and not empty columns.
  int columns = std::min(ColumnsFor(area.width, n), n);
  // Rounds up: 7 children in 3 columns need (7 + 2) / 3 = 3 rows.
  int rows = (n + columns - 1) / columns;
  float blockWidth = columns * cellSize.x + (columns - 1) * spacing.x;
  float blockHeight = rows * cellSize.y + (rows - 1) * spacing.y;
  float freeWidth = area.width - paddingLeft - paddingRight - blockWidth;
  float freeHeight = area.height - paddingTop - paddingBottom - blockHeight;
  // Relies on TextAnchor running row by row, three to a row. Value 4 gives row 1 and column 1, so
  // half the free space goes before the block each way; if the block is too big, the free space is
  // negative and it overhangs both sides.
  int row = static_cast<int>(childAlignment) / 3;
  int column = static_cast<int>(childAlignment) % 3;
  float left = paddingLeft + freeWidth * 0.5f * static_cast<float>(column);
  float top = paddingTop + freeHeight * 0.5f * static_cast<float>(row);

  for (int i = 0; i < n; ++i) {
    RectTransform* cell = cells[static_cast<size_t>(i)];
    float x = left + static_cast<float>(i % columns) * (cellSize.x + spacing.x);
    float y = top + static_cast<float>(i / columns) * (cellSize.y + spacing.y);
    Vector2 pivot = cell->pivot();
    // Anchored to the upper-left corner: x to the right, y downwards from the top edge.
    cell->set_anchorMin({0, 1});
    cell->set_anchorMax({0, 1});
    // With both anchors on one point, sizeDelta is the cell's full size.
    cell->set_sizeDelta(cellSize);
    // The position is that of the pivot, not of the corner: a 100 x 100 cell at x 0, y 110 with a
    // centred pivot goes to (50, -160).
    cell->set_anchoredPosition({x + pivot.x * cellSize.x, -(y + (1 - pivot.y) * cellSize.y)});
  }
}

}  // namespace tiptoe
