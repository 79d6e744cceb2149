#pragma once
// A level played many times in one process (the solver) must start each time as a new `tiptoe`
// process would: what one run leaves behind in the process-wide records and services would
// otherwise reach the next.
#include <cstdint>

namespace tiptoe {

// Forgets the progress record, the stored settings, the user-info record, the SDK facade, the flags
// that outlive scenes and the input state, and restarts the shared random generator at `seed`.
// The data folder is the caller's to empty first: the records are read from it again on first use.
void ForgetPreviousRun(uint32_t seed);

}  // namespace tiptoe
