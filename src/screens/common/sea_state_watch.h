// Calls back while its node is shown whenever the sea state changes (a forecast arrived, the
// sailor switched the forecast on or off), so a screen redraws what it shows of the sea.
#pragma once

#include <functional>

#include "engine/component.h"

namespace sea {
class SeaState;
}  // namespace sea

namespace screens {

class SeaStateWatch : public engine::Behaviour {
 public:
  sea::SeaState* seaState = nullptr;
  std::function<void()> onChanged;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  int listener_ = 0;
};

}  // namespace screens
