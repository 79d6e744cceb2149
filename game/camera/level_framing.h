#pragma once
// Where the level camera stands so that the building fills the part of the window the HUD leaves
// free: the building's box, the free rectangle of a HUD screen in window pixels, and the camera
// position that shows the one inside the other.
#include <optional>

#include "engine/core/math.h"
#include "engine/render/mesh.h"
#include "engine/ui/rect.h"

namespace tiptoe {

class GameObject;
class RectTransform;
class World;

// A camera position for a camera turned by `rotation`, with a vertical field of view of
// `fieldOfView` degrees, on a window of width x height pixels: every corner of `box` appears inside
// `area` (window pixels, origin bottom-left), the box as large as the area allows and centred in
// it. None when the area holds no pixel of the window or the sizes are degenerate.
std::optional<Vector3> FramedPosition(const MeshBounds& box, Quaternion rotation, float fieldOfView, int width,
                                      int height, const Rect& area);

// The world-space box around every active mesh drawn at or below `root`; none when nothing is drawn.
std::optional<MeshBounds> DrawnBounds(const GameObject& root);

// The element's rectangle in window pixels on a window of width x height, laid out by its root
// canvas as a frame would lay it out, even while the element's screen is hidden. None outside a
// canvas.
std::optional<Rect> ScreenRectOf(RectTransform& element, int width, int height);

// The scene object of that name, hidden or not (World::Find sees active objects only).
GameObject* FindInScene(const World& world, std::string_view name);

}  // namespace tiptoe
