#pragma once
// A window screenshot read back for the screenshot checkers, which look for what must be on it
// (areas of a colour) rather than comparing it pixel for pixel.
#include <string>

namespace tiptoe::testing {

struct Rgb {
  int r, g, b;
};

class Screenshot {
 public:
  Screenshot() = default;
  Screenshot(const Screenshot&) = delete;
  Screenshot& operator=(const Screenshot&) = delete;
  ~Screenshot();

  // Reads the PNG at `path` as 8-bit RGB; false with the reason in `error`.
  bool Load(const std::string& path, std::string* error);

  int width() const { return width_; }
  int height() const { return height_; }
  Rgb At(int x, int y) const;
  // The pixels of [x0, x1) x [y0, y1) within `tolerance` of `colour` on every channel.
  int Count(int x0, int y0, int x1, int y1, Rgb colour, int tolerance) const;

 private:
  int width_ = 0, height_ = 0;
  unsigned char* pixels_ = nullptr;
};

// Reads the screenshot a checker named `program` was given, which must be `width` x `height`.
// Returns 0 when it is, else prints why and returns the checker's exit status: 2 for a file it
// cannot read, 1 for a window of the wrong size.
int LoadScreenshot(const char* program, const std::string& path, Screenshot& shot, int width = 540, int height = 960);

}  // namespace tiptoe::testing
