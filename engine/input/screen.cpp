/*
 * Holds one window size for the whole program, so SetSize changes what later width() and height()
 * calls return.
 */
#include "engine/input/screen.h"

namespace tiptoe {
namespace {
int g_width = Screen::kDefaultWidth;
int g_height = Screen::kDefaultHeight;
}  // namespace

int Screen::width() { return g_width; }
int Screen::height() { return g_height; }
void Screen::SetSize(int width, int height) {
  g_width = width < 1 ? 1 : width;
  g_height = height < 1 ? 1 : height;
}

}  // namespace tiptoe
