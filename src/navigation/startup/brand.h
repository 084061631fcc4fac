// The app's badge and name as the start-up screens draw them.
#pragma once

#include "engine/node.h"

namespace navigation {

// The round badge with the initial, its top edge y units below the parent's top, centred across.
void AddBrandBadge(engine::Node& parent, float y);
// The app's name, centred across, its top edge y units below the parent's top.
void AddBrandTitle(engine::Node& parent, float y, int fontSize);

}  // namespace navigation
