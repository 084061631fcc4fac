// The look of the working-hours block: a caption, then up to kShiftRows rows "opening – closing",
// a fading hairline between the first two. The block stacks vertically and takes the width its
// parent's layout gives it.
#pragma once

#include "engine/node.h"
#include "screens/common/working_hours.h"
#include "skin/ui_data.h"

namespace screens {

// The catalogue's texts use at most this many shifts.
inline constexpr int kShiftRows = 3;

// Adds the block as the parent's last child. The sheet must outlive the block.
WorkingHours& AddWorkingHours(engine::Node& parent, const skin::UIData& skin);

}  // namespace screens
