#pragma once
// The tuning asset as scene data sees it: a field `std::shared_ptr<EnvConfigAsset>` names it by
// resource path ("Tuning/EnvConfig"), and every object naming the same path shares one copy.
#include <memory>

#include "engine/core/object.h"
#include "game/config/env_config.h"

namespace tiptoe {

class EnvConfigAsset : public Object {
 public:
  static constexpr const char* kAssetType = "EnvConfig";
  EnvConfig config;
};

// Makes "EnvConfig" assets loadable from scene files.
void RegisterEnvConfigAsset();

}  // namespace tiptoe
