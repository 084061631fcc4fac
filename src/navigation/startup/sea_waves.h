// The sea of the splash screen: bands whose top edge rolls in waves, drawn into a picture once
// (white, the share of each pixel under the crest as alpha, so the crest is smooth at any size)
// and tinted by the band's image.
#pragma once

#include <memory>

#include "engine/texture.h"

namespace navigation {

struct WaveShape {
  // Whole waves across the picture, the crest's height either side of its middle and where the
  // first wave starts, as a share of one wave.
  float waves = 2.0F;
  float amplitude = 0.1F;  // of the picture's height
  float phase = 0.0F;
};

// A picture of width x height pixels: transparent above the crest line, which rolls about the
// picture's top amplitude x 2 band, opaque under it.
[[nodiscard]] std::shared_ptr<engine::Sprite> WaveBand(int width, int height, const WaveShape& shape);

}  // namespace navigation
