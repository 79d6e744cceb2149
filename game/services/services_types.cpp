/*
 * Enters the services' component classes in the type registry; it must run before a scene that
 * names one of them loads.
 */
#include "game/services/services_types.h"

#include "game/services/advert_try_out.h"
#include "game/services/comm_not_destroy.h"
#include "game/services/desktop_store.h"
#include "game/services/qb_framework_bridge.h"

namespace tiptoe {
void RegisterServicesTypes() {
  TypeRegistry::Add<QBFrameworkBridge>();
  TypeRegistry::Add<AdvertTryOut>();
  TypeRegistry::Add<Comm_NotDestroy>();
  TypeRegistry::Add<DesktopStore>();
}
}  // namespace tiptoe
