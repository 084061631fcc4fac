// The authored values of AppImageColors: the skin's navy anchor pin for a marina and its lighter
// sea-blue waves pin, a little smaller, for a shelter harbour; on the style button the icon of the
// style a tap switches to (the folded map over satellite imagery, the satellite over the road
// map); the filled and dimmed place buttons; the handset toggle; and the same two pins, in their
// own colours, as the kind icons of the list rows.
#pragma once

#include "screens/common/app_image_colors.h"
#include "skin/ui_data.h"

namespace catalogue {
class AppSavedData;
}  // namespace catalogue

namespace screens {

// The skin's pictures are shared, not copied; the settings must outlive the result.
[[nodiscard]] AppImageColors MakeAppImageColors(const skin::UIData& skin, catalogue::AppSavedData& appSavedData);

}  // namespace screens
