#pragma once
#include <cstddef>

namespace eng {

/// The cores this process may run on (a pinned run gets fewer than the machine has).
size_t UsableCores();

/// Lowers the calling thread to the time the rest of the program leaves over, so background
/// work on a single core never delays a frame. Does nothing where the system has no such class.
void RunOnlyWhenIdle();

}  // namespace eng
