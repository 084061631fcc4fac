// The dock row's template: a white card with a soft shadow; the photo with rounded corners on the
// left; on the right the kind pin and the name (up to two lines), the distance in sea blue beside
// a crosshair and the radio channel in grey, and at the bottom "from" and the price in bold navy;
// a chevron at the right edge. The whole card is the tap target.
#pragma once

#include "screens/common/prefab.h"
#include "screens/common/screen_context.h"
#include "screens/dock_list/dock_prefab.h"

namespace screens {

// Height of a row in the list.
inline constexpr float kDockRowHeight = 320.0F;

// The context must outlive every row built.
[[nodiscard]] Prefab<DockPrefab> DockPrefabTemplate(const ScreenContext& context);

}  // namespace screens
