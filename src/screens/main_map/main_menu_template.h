// The main map screen's look: the map over the whole screen under the dock pointers; the header
// without a back button (this is the bottom screen); round white buttons for the map style and the
// user's position on the right, and a navy "List" pill at the bottom; a sea-coloured cover until
// the map is ready, and the transition overlay over everything.
#pragma once

#include "map/map_template.h"
#include "navigation/menu_template.h"
#include "screens/common/screen_context.h"

namespace screens {

// The map opens over the whole region, Madeira and Porto Santo (the screen frames its docks at the
// window's size; these are where the map stands before that), between these zoom levels.
inline constexpr mapview::GeoPosition kRegionCentre{-16.77, 32.84};
inline constexpr int kRegionZoom = 10;
inline constexpr int kMinZoom = 8;
inline constexpr int kMaxZoom = 17;
// Where the map's centre may go: the islands with a generous margin of sea (Madeira, Porto Santo
// and the Desertas lie within -17.27..-16.27, 32.40..33.13), so the map cannot be lost at sea.
inline constexpr mapview::GeoBounds kRegionBounds{-17.80, 32.10, -15.80, 33.45};

// The context must outlive every screen built; the map's settings come from the configuration
// (map::MapSettings::FromConfig), the view's centre and zoom are set here.
[[nodiscard]] navigation::MenuTemplate MainMenuTemplate(const ScreenContext& context, map::MapSettings mapSettings);

}  // namespace screens
