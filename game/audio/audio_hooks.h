#pragma once
// Plugs the effects that belong to no single component into a World: the click of every button
// and the coins of every change of gold; the music follows the sound setting.
namespace tiptoe {
class World;
void InstallAudioHooks(World& world);
}  // namespace tiptoe
