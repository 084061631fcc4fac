// The look of the dock detail screen: one scrolling column over a light sea background. At the top
// the photo, full width, with the back button over it; then the name with the kind icon, a card
// with the coordinates and the radio channel, the contact card that opens on a tap (phone, e-mail,
// address, directions), the working hours, the berth price cells three to a row, the services as
// chips on a navy card, the map picture, and the three round place buttons. The picture viewer
// and the transition overlay lie over everything.
#pragma once

#include "navigation/menu_template.h"
#include "screens/common/prefab.h"
#include "screens/common/screen_context.h"
#include "screens/dock_detail/price_prefab.h"

namespace screens {

// The context must outlive every screen and row built.
[[nodiscard]] navigation::MenuTemplate DockMenuTemplate(const ScreenContext& context);
[[nodiscard]] Prefab<PricePrefab> PriceTemplate(const ScreenContext& context);

}  // namespace screens
