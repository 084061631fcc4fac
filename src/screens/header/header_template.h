// The header as content screens carry it: a deep-navy bar across the top with the back button, a
// white rounded search field, the filter button and the settings button; under it the yellow
// remove-filters pill while filters are selected; and the filter panel, a navy sheet hanging from
// the bar over a shaded backdrop, with its two tabs of chips (services and activities) that switch
// from the tab titles at its top and scroll when they are long.
#pragma once

#include "navigation/menu.h"
#include "screens/common/screen_context.h"
#include "screens/header/header.h"

namespace engine {
class Node;
}

namespace screens {

// The height of the bar; screens start their own content below it.
inline constexpr float kHeaderBarHeight = 200.0F;

struct HeaderOptions {
  // The main screen, at the bottom of the stack, has no back button.
  bool backButton = true;
  // A screen that filters by activities only is built without the services tab.
  bool servicesTab = true;
};

// Adds the header to the screen's root, over what the screen built before it; owner is the screen
// whose searches it reports.
Header& AddHeader(engine::Node& screenRoot, const ScreenContext& context, navigation::Menu& owner,
                  HeaderOptions options = {});

}  // namespace screens
