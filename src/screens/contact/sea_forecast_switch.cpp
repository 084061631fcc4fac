/*
 * Flips the flag in the sea state and redraws the label from it; both pointers must be set before
 * OnEnable.
 */
#include "screens/contact/sea_forecast_switch.h"

#include "localisation/translate.h"
#include "sea/sea_state.h"

namespace screens {

void SeaForecastSwitch::Press() {
  seaState->SetEnabled(!seaState->Enabled());
  Draw();
}

void SeaForecastSwitch::Draw() {
  state->SetText(localisation::Translate::This(seaState->Enabled() ? "CONTACT_MENU_ON" : "CONTACT_MENU_OFF"));
}

}  // namespace screens
