/*
 * Spends a back press on the open zoom viewer first, dropping goBack uncalled; otherwise the
 * overlay receives goBack to run later.
 */
#include "screens/common/screen_exit.h"

#include <utility>

#include "navigation/fix_background.h"
#include "services/velk_pitch_zoom.h"

namespace screens {

void GoBackBehindOverlay(services::VelkPitchZoom* viewer, navigation::FixBackground& overlay,
                         std::function<void()> goBack) {
  if (viewer != nullptr && viewer->HideIfOpen()) return;
  overlay.Show(std::move(goBack));
}

}  // namespace screens
