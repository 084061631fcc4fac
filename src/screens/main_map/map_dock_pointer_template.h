// The dock pointer's template: the kind's pin standing with its tip on the point it is placed at,
// and the dock's short name in a navy pill above it. The pin is the tap target.
#pragma once

#include "screens/common/prefab.h"
#include "screens/common/screen_context.h"
#include "screens/main_map/map_dock_pointer_prefab.h"
#include "screens/main_map/region_frame.h"

namespace screens {

// The context must outlive every pointer built.
[[nodiscard]] Prefab<MapDockPointerPrefab> MapDockPointerTemplate(const ScreenContext& context);

// How far a pointer of this template reaches around its dock: the pin and the name pill above it,
// and half of a long name's pill to either side; scaled by the zoom as the pointer is.
[[nodiscard]] PointerReach MapDockPointerReach();

}  // namespace screens
