/*
 * Binds Recorder's value, its two references and two of its methods to text names.
 */
#include "tests/core/recorder.h"

namespace tiptoe::testing {
TIPTOE_DEFINE_COMPONENT(Recorder) {
  t.Field("value", &Recorder::value);
  t.Field("other", &Recorder::other);
  t.Field("peer", &Recorder::peer);
  t.Method("Ping", &Recorder::Ping);
  t.Method("Count", &Recorder::Count);
}
}  // namespace tiptoe::testing
