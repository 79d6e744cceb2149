#pragma once
// Small builders for the screens the desktop stand-ins draw in code (placeholder adverts, the
// store's purchase sheet): rectangles, filled panels and labels in the game's own colours.
#include <string>

#include "engine/core/math.h"

namespace tiptoe {

class GameObject;
class Image;
class RectTransform;
class Text;
class World;

namespace overlay {

constexpr Color Rgb(int r, int g, int b) { return {r / 255.0f, g / 255.0f, b / 255.0f, 1}; }

// The game's own colours: the night-blue of its screens, the spy's trench coat and hat.
inline constexpr Color kNight = Rgb(0x1E, 0x26, 0x33);
inline constexpr Color kGold = Rgb(0xF2, 0xC1, 0x4E);
inline constexpr Color kCoat = Rgb(0x8C, 0x6A, 0x3F);
inline constexpr Color kHat = Rgb(0x20, 0x24, 0x2B);
inline constexpr Color kSkin = Rgb(0xE8, 0xB9, 0x8F);
inline constexpr Color kButton = Rgb(0x6B, 0x77, 0x87);
inline constexpr Color kDim = Rgb(0x9A, 0xA4, 0xB2);

// A screen-sized canvas of its own that outlives scene loads, drawn above the scenes' canvases
// at `sortingOrder`; the stand-ins put their component on it.
GameObject* CanvasRoot(World& world, const std::string& name, int sortingOrder);
// A child rectangle of `parent`.
RectTransform* Element(GameObject* parent, const std::string& name, Vector2 anchorMin, Vector2 anchorMax,
                       Vector2 position, Vector2 size, Vector2 pivot = {0.5f, 0.5f});
// A child rectangle anchored at the parent's centre.
RectTransform* Centred(GameObject* parent, const std::string& name, Vector2 position, Vector2 size);
// The rectangle filled with a colour.
Image* Fill(RectTransform* rect, Color color);
// A centred label on the rectangle; it takes no presses.
Text* Label(RectTransform* rect, std::string text, int size, Color color);

}  // namespace overlay
}  // namespace tiptoe
