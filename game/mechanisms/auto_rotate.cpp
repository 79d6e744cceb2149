#include "game/mechanisms/auto_rotate.h"

#include "engine/core/codecs.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "game/flow/my_game_manager.h"

namespace tiptoe {

// The turning speed is fixed for every level, so it is not a scene field.
TIPTOE_DEFINE_COMPONENT(AutoRotate) {}

void AutoRotate::Update() {
  MyGameManager* manager = MyGameManager::Instance();
  if (!manager || manager->gameState != GameState::Running) return;
  transform()->Rotate(Vector3::up(), Speed * world()->deltaTime(), Space::Self);
}

}  // namespace tiptoe
