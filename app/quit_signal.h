#pragma once
// SIGINT and SIGTERM end a run through the normal quit path (so the game saves), not mid-frame.
namespace tiptoe {

// Installs the handlers. A second signal of the same kind ends the process at once, for a run
// that no longer reaches its loop.
void InstallQuitSignals();
// A quit signal has arrived since InstallQuitSignals.
bool QuitSignalled();

}  // namespace tiptoe
