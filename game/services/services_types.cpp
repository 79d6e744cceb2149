#include "game/services/services_types.h"

#include "game/services/advert_try_out.h"
#include "game/services/qb_framework_bridge.h"

namespace tiptoe {
void RegisterServicesTypes() {
  TypeRegistry::Add<QBFrameworkBridge>();
  TypeRegistry::Add<AdvertTryOut>();
}
}  // namespace tiptoe
