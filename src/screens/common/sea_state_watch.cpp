/*
 * Subscribes only while enabled; seaState must be set before enabling and stay the same until
 * disabling, so the listener can be removed.
 */
#include "screens/common/sea_state_watch.h"

#include "sea/sea_state.h"

namespace screens {

void SeaStateWatch::OnEnable() {
  if (seaState == nullptr) return;
  listener_ = seaState->onChanged.AddListener([this] {
    if (onChanged) onChanged();
  });
}

void SeaStateWatch::OnDisable() {
  if (seaState != nullptr) seaState->onChanged.RemoveListener(listener_);
}

}  // namespace screens
