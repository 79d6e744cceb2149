// SDKManager.isTest, alone in its file: the services are built twice, once for the game and once
// the other way for the tests, and only this file differs between the two.
#include "game/services/sdk_manager.h"

#ifndef TIPTOE_SDK_TEST
#error "TIPTOE_SDK_TEST must be defined by the build (0 or 1)"
#endif

namespace tiptoe {

const bool SDKManager::isTest = TIPTOE_SDK_TEST != 0;

}  // namespace tiptoe
