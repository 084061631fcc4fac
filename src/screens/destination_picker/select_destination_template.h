// The destination picker's template: a top bar with the back button, the title and the search
// field, the suggestion card under it, the pin that marks the map centre, the my-location button
// and the select button at the bottom. Everything between the bars is left open, so the map under
// the screen shows and takes its drags.
#pragma once

#include "navigation/menu_template.h"
#include "screens/common/screen_context.h"

namespace screens {

// The suggestion rows, and so the most suggestions shown.
inline constexpr int kSelectDestinationRows = 5;

// The context must outlive every screen built.
[[nodiscard]] navigation::MenuTemplate SelectDestinationTemplate(const ScreenContext& context);

}  // namespace screens
