/*
 * Starts the inherited row with its width budget, then keeps a pointer to the screen.
 */
#include "screens/dock_detail/horizontal_layout_group_prefab.h"

namespace screens {

void HorizontalLayoutGroupPrefab::Initialize(float _sizeLimit, DockMenu& _dockMenu) {
  FilterHorizontalLayoutGroupPrefab::Initialize(_sizeLimit, {});
  dockMenu = &_dockMenu;
}

}  // namespace screens
