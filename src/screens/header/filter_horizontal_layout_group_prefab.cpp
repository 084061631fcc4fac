#include "screens/header/filter_horizontal_layout_group_prefab.h"

#include "engine/errors.h"

namespace screens {

void FilterHorizontalLayoutGroupPrefab::Initialize(
    float limit, const std::function<void(FilterHorizontalLayoutGroupPrefab&)>& registration) {
  sizeLimit = limit;
  currentSize = 0.0F;
  // An empty row takes no room: the minimum rows of an area show nothing until a chip joins them.
  GetNode().SetActive(false);
  if (registration) registration(*this);
}

bool FilterHorizontalLayoutGroupPrefab::Check_Size(float width) const {
  return currentSize + width + Spacing() < sizeLimit;
}

void FilterHorizontalLayoutGroupPrefab::Add_Size(float width) { currentSize += Spacing() + width; }

void FilterHorizontalLayoutGroupPrefab::Destroy_VerticalLayout() { GetNode().Destroy(); }

engine::Node& FilterHorizontalLayoutGroupPrefab::FilterGroup() const {
  if (_filterGroup == nullptr)
    throw engine::MissingReferenceError("The chip row " + GetNode().Name() + " has no _filterGroup");
  return *_filterGroup;
}

float FilterHorizontalLayoutGroupPrefab::Spacing() const {
  if (horizontalLayoutGroup == nullptr) {
    throw engine::MissingReferenceError("The chip row " + GetNode().Name() + " has no horizontalLayoutGroup");
  }
  return horizontalLayoutGroup->spacing;
}

}  // namespace screens
