// The settings row "Sea forecast": on or off, stored; off, the app asks no forecast and shows none
// (the exposure rose stays). The row names the state now; a tap changes it.
#pragma once

#include "engine/component.h"
#include "engine/widgets.h"

namespace sea {
class SeaState;
}  // namespace sea

namespace screens {

class SeaForecastSwitch : public engine::Behaviour {
 public:
  sea::SeaState* seaState = nullptr;
  engine::Text* state = nullptr;

  void Press();

 protected:
  void OnEnable() override { Draw(); }

 private:
  void Draw();
};

}  // namespace screens
