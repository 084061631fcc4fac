// The mark of a dock that is closed or in ruins on its list row and its map pointer: the element
// is greyed (its canvas group faded) and a label says why ("Ruined"). Other docks show no mark.
#pragma once

#include "catalogue/api.h"
#include "engine/component.h"
#include "engine/node.h"
#include "engine/widgets.h"
#include "skin/ui_data.h"

namespace screens {

class DockStatusMark : public engine::Behaviour {
 public:
  // How much of the element shows through while the dock is out of use.
  static constexpr float kOutOfUseAlpha = 0.45F;

  // --- Authored values ------------------------------------------------------------------------------
  engine::CanvasGroup* group = nullptr;
  // Optional: the word of the status, emptied and hidden for a dock in use.
  engine::Text* label = nullptr;

  void Show(const catalogue::API::Docks& dock);
};

// Fades the element (a canvas group on it) and puts the status word, at full strength, as a new
// child "DockStatus" of labelParent.
DockStatusMark& AddDockStatusMark(engine::Node& element, engine::Node& labelParent, const skin::UIData& skin,
                                  skin::FontSizes size, skin::ColorSheet color);

}  // namespace screens
