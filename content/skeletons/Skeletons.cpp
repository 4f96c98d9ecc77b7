#include "content/Registry.h"
#include "engine/skeleton/SkeletonLibrary.h"

namespace {
// Loaded when the game starts, so a broken skeleton file is reported at once with its fault
// rather than when some hero first needs it.
content::Registrar skeletons("skeletons", [] { eng::SkeletonLibrary::LoadAll(); });
}  // namespace
