// The transition overlay as content screens carry it: a navy cover over the whole screen, drawn
// above everything else the screen has. "Show" fades the cover in over kFixBackgroundSeconds,
// blocking touches from its first frame, and calls End_Animation at its end; "Hide" fades it out
// and lets touches through once it is gone.
#pragma once

#include "engine/node.h"
#include "navigation/fix_background.h"

namespace navigation {

inline constexpr float kFixBackgroundSeconds = 0.25F;

// Adds the overlay as the last child of the screen's root, so it covers what was built before it.
FixBackground& AddFixBackground(engine::Node& screenRoot);

}  // namespace navigation
