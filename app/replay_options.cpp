/*
 * Checks the replay's scene and seed against those already in the options before taking them over.
 * The scene is settled first, so a refused seed can leave the scene already changed.
 */
#include "app/replay_options.h"

namespace tiptoe {

bool MergeReplay(Options& o, const Replay& r, std::string* error) {
  if (!r.scene.empty()) {
    if (!o.scene.empty() && o.scene != r.scene) {
      *error = "--scene " + o.scene + " differs from the replay's scene " + r.scene;
      return false;
    }
    o.scene = r.scene;
  }
  if (r.seed) {
    if (o.seed && *o.seed != *r.seed) {
      *error = "--seed " + std::to_string(*o.seed) + " differs from the replay's seed " + std::to_string(*r.seed);
      return false;
    }
    o.seed = r.seed;
  }
  // A replay with only one of width and height changes neither.
  if (!o.sizeGiven && r.width && r.height) o.width = *r.width, o.height = *r.height;
  return true;
}

}  // namespace tiptoe
