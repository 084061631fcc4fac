// The chip and chip-row templates: a chip is a rounded pill with its name, white at rest and
// buoy-yellow while selected (the "ActiveFilter" and "DesactiveFilter" clips fade the yellow face
// in and out with a small bounce); a row lays its chips out left to right and keeps the height of
// one chip even when empty. Both are meant for a dark panel; the dock detail screen and the
// tourism rows use the same ones.
#pragma once

#include "screens/common/prefab.h"
#include "screens/header/filter_horizontal_layout_group_prefab.h"
#include "screens/header/filter_services_activities_prefab.h"
#include "skin/ui_data.h"

namespace catalogue {
class FilterDocks;
}  // namespace catalogue

namespace screens {

// Height of a chip, and the gap between chips and between rows.
inline constexpr float kChipHeight = 96.0F;
inline constexpr float kChipSpacing = 20.0F;

[[nodiscard]] Prefab<FilterHorizontalLayoutGroupPrefab> FilterRowTemplate();
// The skin and the filter state must outlive every chip built.
[[nodiscard]] Prefab<FilterServicesActivitiesPrefab> FilterChipTemplate(const skin::UIData& skin,
                                                                        catalogue::FilterDocks& filterDocks);

}  // namespace screens
