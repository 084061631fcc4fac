// The sea on a dock list row: a small badge on the photo with the verdict now and the sea
// ("Sheltered · 2.1 m NW"), coloured by the verdict; hidden without a forecast to show. And the
// list's "Sheltered first" order.
#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/node.h"
#include "engine/widgets.h"
#include "skin/ui_data.h"

namespace sea {
class SeaState;
}  // namespace sea

namespace screens {

class SeaBadge : public engine::Behaviour {
 public:
  sea::SeaState* seaState = nullptr;
  engine::Image* face = nullptr;
  engine::Text* label = nullptr;

  void Show(int harbour);
};

// The badge at the bottom of a row's photo.
SeaBadge& AddSeaBadge(engine::Node& photo, const skin::UIData& skin, sea::SeaState& seaState);

// Reorders the ids, stably: sheltered, partly exposed, exposed, then those without a forecast.
void ShelteredFirst(std::vector<int>& ids, sea::SeaState& seaState);

}  // namespace screens
