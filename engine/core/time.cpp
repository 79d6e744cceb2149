/*
 * Forwards each clock query to the current World, looked up anew on every call. Without a World
 * the readings are 0, except timeScale, which is 1, and setting the scale has no effect, so a
 * value set that early is not remembered.
 */
#include "engine/core/time.h"

#include "engine/core/world.h"

namespace tiptoe {

float Time::deltaTime() { return World::Current() ? World::Current()->deltaTime() : 0.0f; }
float Time::unscaledDeltaTime() { return World::Current() ? World::Current()->unscaledDeltaTime() : 0.0f; }
float Time::time() { return World::Current() ? World::Current()->time() : 0.0f; }
float Time::unscaledTime() { return World::Current() ? World::Current()->unscaledTime() : 0.0f; }
float Time::realtimeSinceStartup() { return World::Current() ? World::Current()->realtimeSinceStartup() : 0.0f; }
float Time::timeScale() { return World::Current() ? World::Current()->timeScale() : 1.0f; }
void Time::set_timeScale(float scale) {
  if (World::Current()) World::Current()->set_timeScale(scale);
}
int64_t Time::frameCount() { return World::Current() ? World::Current()->frameCount() : 0; }

}  // namespace tiptoe
