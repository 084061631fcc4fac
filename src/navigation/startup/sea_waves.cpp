/*
 * Computes a wave picture pixel by pixel: a cosine gives the crest line, and each pixel's alpha is
 * the mean share of it that lies below that line, taken over kSamples columns.
 */
#include "navigation/startup/sea_waves.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

namespace navigation {
namespace {

// Columns sampled across each pixel, so a steep stretch of crest is smooth too.
constexpr int kSamples = 4;

}  // namespace

std::shared_ptr<engine::Sprite> WaveBand(int width, int height, const WaveShape& shape) {
  const auto h = static_cast<float>(height);
  const float amplitude = shape.amplitude * h;
  // The crest's height at x, in pixels from the top.
  const auto crest = [&](float x) {
    // The cosine starts at its peak, so with phase 0 the crest touches the top at x = 0 and sinks
    // to 2 x amplitude half a wave later. For a height of 350 and an amplitude of 0.05 it moves
    // between 0 and 35 pixels.
    const float turn = 2.0F * std::numbers::pi_v<float> * (shape.waves * x / static_cast<float>(width) + shape.phase);
    return amplitude * (1.0F - std::cos(turn));
  };
  // Everything starts at 255, so the loops write only the alpha and the colour stays white.
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 255);
  for (int x = 0; x < width; ++x) {
    float tops[kSamples];
    for (int s = 0; s < kSamples; ++s) {
      tops[s] = crest(static_cast<float>(x) + (static_cast<float>(s) + 0.5F) / kSamples);
    }
    for (int y = 0; y < height; ++y) {
      float covered = 0.0F;
      // For a crest at 10.25, row 9 adds 0, row 10 adds 0.75 and row 11 adds 1.
      for (const float top : tops) covered += std::clamp(static_cast<float>(y) + 1.0F - top, 0.0F, 1.0F);
      const auto pixel = static_cast<std::size_t>(y * width + x);
      pixels[pixel * 4 + 3] = static_cast<std::uint8_t>(std::lround(covered / kSamples * 255.0F));
    }
  }
  auto texture = std::make_shared<engine::Texture>(width, height, std::move(pixels));
  texture->name = "WaveBand";
  return engine::Sprite::FromTexture(std::move(texture), "WaveBand");
}

}  // namespace navigation
