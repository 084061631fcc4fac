// HorizontalLayoutGroupPrefab: a row of chips with a width budget, offered to the dock detail
// screen as a row view (the screen itself lays its service chips out through API::FilterLayout).
// It keeps the budget exactly as a chip row of the header does, so it is one: the row's chips go
// into _filterGroup, and Check_Size, Add_Size and Destroy_VerticalLayout are the chip row's.
#pragma once

#include "screens/header/filter_horizontal_layout_group_prefab.h"

namespace screens {

class DockMenu;

class HorizontalLayoutGroupPrefab : public FilterHorizontalLayoutGroupPrefab {
 public:
  DockMenu* dockMenu = nullptr;

  // Keeps the budget and the screen, and starts empty.
  void Initialize(float _sizeLimit, DockMenu& _dockMenu);
};

}  // namespace screens
