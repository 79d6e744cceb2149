#pragma once
// The window's size in pixels, as the platform layer reports it. Headless runs keep the portrait
// reference size the screens are laid out for.
namespace tiptoe {

class Screen {
 public:
  static int width();
  static int height();
  // Called by the platform layer on start-up and on every resize; sizes below 1 become 1.
  static void SetSize(int width, int height);
  static constexpr int kDefaultWidth = 1080;
  static constexpr int kDefaultHeight = 1920;
};

}  // namespace tiptoe
