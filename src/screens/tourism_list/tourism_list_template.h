// The look of the tourism company list: the header (search, back and the activities tab) over a
// light sea background, the screen's title with the dock's name, and one white card per company:
// photo, name, working hours and the contacts button on top, and below them the company's
// activities as chips on a navy panel, or, once the button is pressed, its contacts in the same
// place. The picture viewer and the transition overlay lie over everything.
#pragma once

#include "navigation/menu_template.h"
#include "screens/common/prefab.h"
#include "screens/common/screen_context.h"
#include "screens/tourism_list/tourism_company_prefab.h"

namespace screens {

// The context must outlive every screen and row built.
[[nodiscard]] navigation::MenuTemplate ListOfTourismMenuTemplate(const ScreenContext& context);
[[nodiscard]] Prefab<TourismCompanyPrefab> TourismCompanyTemplate(const ScreenContext& context);

}  // namespace screens
