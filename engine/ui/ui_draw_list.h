#pragma once
// Fills the renderer's UI quad list (engine/render/ui_quads.h) from the canvases of a world.
#include "engine/render/ui_quads.h"

namespace tiptoe {

class World;

// Lays out every active canvas of `world` for a window of the given size (pixels) and fills `out`
// (cleared first). Also updates the canvases' scale factors and the font atlas.
void BuildUIDrawList(World& world, int screenWidth, int screenHeight, UIDrawList& out);

}  // namespace tiptoe
