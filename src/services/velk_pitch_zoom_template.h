// The picture viewer as a screen carries it: a dark backdrop over the whole screen with the
// picture fitted in its middle, a round close button at the top right and a loading line, hidden
// until Show. "ShowBigImage" fades it in over kBigImageFadeSeconds and takes touches from its first
// frame; "HideBigImage" fades it out, dead to taps at once and letting touches through at its end.
#pragma once

#include "engine/node.h"
#include "services/velk_pitch_zoom.h"
#include "skin/ui_data.h"

namespace services {

inline constexpr float kBigImageFadeSeconds = 0.25F;

// Adds the viewer as the last child of the screen's root, so it covers what was built before it;
// a screen's transition overlay is added after it. The sheet must outlive the screen.
VelkPitchZoom& AddVelkPitchZoom(engine::Node& screenRoot, const skin::UIData& skin);

}  // namespace services
