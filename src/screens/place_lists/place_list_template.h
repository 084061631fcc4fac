// The look of the shop and restaurant lists: the header (search and back, no filters) over a
// light sea background, the screen's title with the dock's name, and one white card per place.
// A card shows the photo, the name, the type (and a restaurant's price level) with a round contact
// button; below it the working hours, or, once the button is pressed, the address, phone, web site
// and e-mail, in the same place. A tap on the name folds the card to its name bar and back
// (PrefabAnimation). The picture viewer and the transition overlay lie over everything.
#pragma once

#include "navigation/menu_template.h"
#include "screens/common/prefab.h"
#include "screens/common/screen_context.h"
#include "screens/place_lists/place_prefab.h"

namespace screens {

// The context must outlive every screen and row built.
[[nodiscard]] navigation::MenuTemplate ListOfNauticStoreMenuTemplate(const ScreenContext& context);
[[nodiscard]] navigation::MenuTemplate ListOfRestaurantMenuTemplate(const ScreenContext& context);
[[nodiscard]] Prefab<PlacePrefab> NauticStoreTemplate(const ScreenContext& context);
[[nodiscard]] Prefab<PlacePrefab> RestaurantTemplate(const ScreenContext& context);

}  // namespace screens
