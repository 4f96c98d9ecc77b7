/*
 * Each co_await records on the promise what it waits for and the frame it began in;
 * RoutineScheduler::Ready checks these before resuming.
 */
#include "engine/core/Routine.h"

#include "engine/core/Time.h"

namespace eng {

std::suspend_always Routine::promise_type::await_transform(WaitForSeconds w) {
  wait = WaitKind::Seconds;
  // At time 2 a wait of 0.5 ends at 2.5; a wait of 0 still lasts until a later frame, because
  // Ready also compares suspendedFrame.
  resumeAt = Time::time + w.seconds;
  suspendedFrame = Time::frameCount;
  return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitForNextFrame) {
  wait = WaitKind::NextFrame;
  suspendedFrame = Time::frameCount;
  return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitUntil w) {
  wait = WaitKind::Until;
  until = std::move(w.predicate);
  suspendedFrame = Time::frameCount;
  return {};
}

}  // namespace eng
