// The pictures of the "Sea and wind" block, painted from the data: the exposure rose (open
// bearings shaded red, partly open amber, closed pale, with today's swell and wind as arrows that
// point where they blow to, from the side they come from) and the strip of wave heights over the
// next hours, each bar coloured by that hour's verdict.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>

#include "engine/math.h"
#include "engine/texture.h"
#include "sea/exposure.h"
#include "sea/forecast.h"
#include "sea/verdict.h"

namespace screens {

// The colour a verdict is shown in, on the strip, the badge and the verdict line.
[[nodiscard]] engine::Color VerdictColor(sea::Verdict verdict);

struct RoseArrows {
  std::optional<float> swellFrom;  // degrees the swell comes from
  std::optional<float> windFrom;
};

// A square picture `size` pixels across.
[[nodiscard]] std::shared_ptr<engine::Texture> PaintExposureRose(const sea::Exposure& exposure,
                                                                 const RoseArrows& arrows, int size);

// `hours` bars from hour `first` of the series, the tallest reaching the top at `fullScaleMetres`
// or more; an hour without a sea value is a grey stub.
[[nodiscard]] std::shared_ptr<engine::Texture> PaintWaveStrip(const sea::Exposure& exposure,
                                                              const sea::HarbourForecast& forecast, std::size_t first,
                                                              int hours, int width, int height);

}  // namespace screens
