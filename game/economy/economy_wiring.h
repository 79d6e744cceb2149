#pragma once
// Plugs the screen hub and the analytics into the economy hooks of the progress record. Called
// once at start-up, before the first scene; calling it again changes nothing.
namespace tiptoe {

void InstallEconomyHooks();

}  // namespace tiptoe
