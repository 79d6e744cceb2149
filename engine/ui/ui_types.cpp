/*
 * Adds the UI's component classes to the type registry, one call per class; a new UI component
 * needs its own line here to be known along with the rest.
 */
#include "engine/ui/ui_types.h"

#include "engine/core/type_info.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/joystick.h"
#include "engine/ui/paged_scroll_view.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/toggle_group.h"

namespace tiptoe {

// Has to run before a scene that names these components is loaded.
void RegisterUITypes() {
  TypeRegistry::Add<RectTransform>();
  TypeRegistry::Add<Canvas>();
  TypeRegistry::Add<CanvasScaler>();
  TypeRegistry::Add<CanvasGroup>();
  TypeRegistry::Add<Graphic>();
  TypeRegistry::Add<Image>();
  TypeRegistry::Add<RawImage>();
  TypeRegistry::Add<Text>();
  TypeRegistry::Add<Selectable>();
  TypeRegistry::Add<Button>();
  TypeRegistry::Add<Toggle>();
  TypeRegistry::Add<ToggleGroup>();
  TypeRegistry::Add<Joystick>();
  TypeRegistry::Add<PagedScrollView>();
  TypeRegistry::Add<GridLayoutGroup>();
}

}  // namespace tiptoe
