/*
 * Keeps one process-wide callback, built on first use and replaced by each SetBackend, which
 * SelectionTick runs if set.
 */
#include "engine/input/haptics.h"

#include <utility>

namespace tiptoe {
namespace {
std::function<void()>& Backend() {
  static std::function<void()> backend;
  return backend;
}
}  // namespace

void Haptics::SelectionTick() {
  if (Backend()) Backend()();
}
void Haptics::SetBackend(std::function<void()> selectionTick) { Backend() = std::move(selectionTick); }

}  // namespace tiptoe
