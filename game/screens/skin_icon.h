#pragma once
// The icon of a skin on a raw image of the screens, from the skin icons among the resources.
namespace tiptoe {

class RawImage;

// Shows the icon of skin `id` on `image`; a missing icon leaves the old picture and writes an
// error line naming `who` and the resource.
void ShowSkinIcon(RawImage* image, int id, const char* who);

}  // namespace tiptoe
