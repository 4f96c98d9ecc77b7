/*
 * Asks the system how many cores the process may use and lowers a thread's scheduling class, with
 * Linux calls where available.
 */
#include "engine/core/Threads.h"

#include <algorithm>
#include <thread>

#ifdef __linux__
#include <pthread.h>
#include <sched.h>
#endif

namespace eng {

size_t UsableCores() {
#ifdef __linux__
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) == 0) return static_cast<size_t>(std::max(1, CPU_COUNT(&set)));
#endif
  // hardware_concurrency may return 0 when the count is unknown, so the result is held to at least
  // 1.
  return std::max(1u, std::thread::hardware_concurrency());
}

void RunOnlyWhenIdle() {
#ifdef __linux__
  // SCHED_IDLE requires a static priority of 0, which the empty braces give.
  sched_param none{};
  pthread_setschedparam(pthread_self(), SCHED_IDLE, &none);
#endif
}

}  // namespace eng
