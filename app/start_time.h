#pragma once
// How long the game took to show its first frame, measured from the exec (the kernel's record of
// when the process started), so that the dynamic linker and the GL driver's loading count too.
#include <optional>
#include <string>

namespace tiptoe {

// Seconds of the monotonic clock (CLOCK_MONOTONIC), the clock bench/startup reads before the exec.
double MonotonicSeconds();
// Seconds since the process started, to the kernel's clock tick (10 ms); none off Linux.
std::optional<double> SecondsSinceProcessStart();
// The log line said once the first frame is on screen.
std::string FirstFrameLine();

}  // namespace tiptoe
