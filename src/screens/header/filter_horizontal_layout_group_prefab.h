// One row of chips in a chip area: it takes chips while their widths fit its width budget. Each
// chip counts its size plus the row's spacing, and a chip fits only when it leaves room to spare
// (the comparison is strict).
#pragma once

#include <functional>

#include "engine/component.h"
#include "engine/layout.h"
#include "engine/links.h"
#include "engine/node.h"

namespace screens {

class FilterHorizontalLayoutGroupPrefab : public engine::Behaviour {
 public:
  // --- Authored values ----------------------------------------------------------------------------
  // Receives the row's chips.
  engine::Node* _filterGroup = nullptr;
  // The row's layout; its spacing is counted once per chip.
  engine::HorizontalLayoutGroup* horizontalLayoutGroup = nullptr;

  // --- State --------------------------------------------------------------------------------------
  float sizeLimit = 0.0F;
  float currentSize = 0.0F;

  // Sets the budget, starts empty (and hidden, taking no room) and registers the row with its area.
  void Initialize(float limit, const std::function<void(FilterHorizontalLayoutGroupPrefab&)>& registration);
  // Whether a chip of this width still fits: currentSize + width + spacing < sizeLimit.
  [[nodiscard]] bool Check_Size(float width) const;
  void Add_Size(float width);
  void Destroy_VerticalLayout();
  // Both authored values, checked when the row is built.
  void RequireLinks(engine::LinkCheck& check) const;
};

}  // namespace screens
