// The back of a content screen: a picture open in the zoom viewer closes first and the screen
// stays; otherwise the transition overlay covers the screen and, at the end of its clip, the
// screen goes back.
#pragma once

#include <functional>

namespace navigation {
class FixBackground;
}
namespace services {
class VelkPitchZoom;
}

namespace screens {

// viewer may be nullptr: a screen without one.
void GoBackBehindOverlay(services::VelkPitchZoom* viewer, navigation::FixBackground& overlay,
                         std::function<void()> goBack);

}  // namespace screens
