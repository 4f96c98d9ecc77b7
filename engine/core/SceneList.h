#pragma once

// Internal link between the scene list and the frame loop.
namespace eng::scenelist {
/// Makes the scene at buildIndex active and runs its builder.
void Activate(int buildIndex);
void ResetActive();
}  // namespace eng::scenelist
