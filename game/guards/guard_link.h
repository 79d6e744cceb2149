#pragma once
// Fills the spy's GuardLink for a world with the guards' own answers.
namespace tiptoe {

class World;

void InstallGuardLink(World& world);

}  // namespace tiptoe
