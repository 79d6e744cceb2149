#pragma once
namespace tiptoe {
// Makes the relays, switches, doors, pickups and stairs known to scene files by name.
void RegisterMechanismTypes();
}  // namespace tiptoe
