/*
 * Keeps the running width of one row of chips: callers ask Check_Size first and then book the chip
 * with Add_Size, which does not check the limit itself.
 */
#include "screens/header/filter_horizontal_layout_group_prefab.h"

namespace screens {

void FilterHorizontalLayoutGroupPrefab::Initialize(
    float limit, const std::function<void(FilterHorizontalLayoutGroupPrefab&)>& registration) {
  sizeLimit = limit;
  currentSize = 0.0F;
  if (registration) registration(*this);
}

bool FilterHorizontalLayoutGroupPrefab::Check_Size(float width) const {
  // With a limit of 1000, 700 used and a spacing of 20, a chip of 279 fits (999) and one of 280
  // does not.
  return currentSize + width + horizontalLayoutGroup->spacing < sizeLimit;
}

void FilterHorizontalLayoutGroupPrefab::Add_Size(float width) { currentSize += horizontalLayoutGroup->spacing + width; }

void FilterHorizontalLayoutGroupPrefab::Destroy_VerticalLayout() { GetNode().Destroy(); }

void FilterHorizontalLayoutGroupPrefab::RequireLinks(engine::LinkCheck& check) const {
  check.Require("_filterGroup", _filterGroup).Require("horizontalLayoutGroup", horizontalLayoutGroup);
}

}  // namespace screens
