#pragma once

namespace content {

// Registers the placement layer's driver hooks: the "cards", "suns" and "placement" sections
// of `dump` and the `cell ROW COL` command. Content installation calls it; calling it again
// (after Driver::Reset, say) puts them back.
void InstallPlacementDriver();

}  // namespace content
