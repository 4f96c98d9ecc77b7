#pragma once
// Mesa's GL driver (loaded by SDL for an OpenGL window) keeps allocations for the life of
// the process and is unloaded before the leak check runs, so its stacks name no module a
// suppression could match. Tests that open software GL hold one of these while they do:
// what is allocated meanwhile is not reported as leaked. Without the leak checker it does
// nothing.
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace testsupport {

class IgnoreGlLeaks {
 public:
#if defined(__SANITIZE_ADDRESS__)
  IgnoreGlLeaks() { __lsan_disable(); }
  ~IgnoreGlLeaks() { __lsan_enable(); }
#else
  IgnoreGlLeaks() = default;
#endif
  IgnoreGlLeaks(const IgnoreGlLeaks&) = delete;
  IgnoreGlLeaks& operator=(const IgnoreGlLeaks&) = delete;
};

}  // namespace testsupport
