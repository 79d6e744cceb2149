#include "app/quit_signal.h"

#include <csignal>

namespace tiptoe {
namespace {

// Written by the handler, read by the frame loop: the only thing a handler may safely do.
volatile std::sig_atomic_t quitSignalled = 0;

extern "C" void OnQuitSignal(int) { quitSignalled = 1; }

}  // namespace

void InstallQuitSignals() {
  struct sigaction action {};
  action.sa_handler = OnQuitSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESETHAND;  // the next one takes the default way out
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
}

bool QuitSignalled() { return quitSignalled != 0; }

}  // namespace tiptoe
