#include "services/texture_manager.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>

#include "engine/joined_threads.h"
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace services {
namespace {

using engine::Texture;

constexpr std::size_t kChannels = 4;

// Byte offset of pixel (x, y), y counted from the bottom row, in a texture whose top row comes
// first in memory.
std::size_t OffsetFromBottom(int x, int y, int width, int height) {
  const auto row = static_cast<std::size_t>(height - 1 - y);
  return (row * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * kChannels;
}

// Equal within the relative tolerance of a single-precision number.
bool Approximately(float a, float b) {
  const float tolerance = std::max(1e-6F * std::max(std::fabs(a), std::fabs(b)),
                                   std::numeric_limits<float>::denorm_min() * 8.0F);
  return std::fabs(b - a) < tolerance;
}

Texture& TextureOf(const std::shared_ptr<engine::Sprite>& sprite, const char* operation) {
  if (!sprite || !sprite->texture) {
    throw std::invalid_argument(std::string("TextureManager::") + operation + ": the sprite has no texture");
  }
  return *sprite->texture;
}

std::shared_ptr<engine::Sprite> WholeSprite(std::shared_ptr<Texture> texture) {
  auto sprite = engine::Sprite::FromTexture(std::move(texture));
  sprite->pivot = {0.0F, 0.0F};
  return sprite;
}

// One RGBA colour in float lanes. The lanes do the sampling formulas' single-precision operations
// in the same order as one float per channel would, so the results are the same to the bit.
using Color4 = float __attribute__((vector_size(16)));
using Int4 = std::int32_t __attribute__((vector_size(16)));

Color4 Lerp(Color4 c1, Color4 c2, float value) { return c1 + (c2 - c1) * value; }

// A pixel's bytes as channels in 0..1 (byte / 255), and back as engine::ChannelToByte gives them:
// clamped, times 255, halves rounded up. The scaled value lies in [0, 255], so its whole part is
// exact and so is the fraction left over. SSE2 moves bytes to and from lanes in a few
// instructions, which the generic conversions do not.
#if defined(__SSE2__)
Color4 ToColor(const std::uint8_t* pixel) {
  std::int32_t packed = 0;
  std::memcpy(&packed, pixel, sizeof packed);
  const __m128i zero = _mm_setzero_si128();
  const __m128i lanes = _mm_unpacklo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(packed), zero), zero);
  return _mm_div_ps(_mm_cvtepi32_ps(lanes), _mm_set1_ps(255.0F));
}

void StoreBytes(Color4 color, std::uint8_t* pixel) {
  const __m128 scaled =
      _mm_mul_ps(_mm_min_ps(_mm_max_ps(color, _mm_setzero_ps()), _mm_set1_ps(1.0F)), _mm_set1_ps(255.0F));
  const __m128i whole = _mm_cvttps_epi32(scaled);
  const __m128 roundsUp = _mm_cmpge_ps(_mm_sub_ps(scaled, _mm_cvtepi32_ps(whole)), _mm_set1_ps(0.5F));
  const __m128i rounded = _mm_sub_epi32(whole, _mm_castps_si128(roundsUp));  // the mask is -1 where true
  const __m128i words = _mm_packs_epi32(rounded, rounded);
  const std::int32_t packed = _mm_cvtsi128_si32(_mm_packus_epi16(words, words));
  std::memcpy(pixel, &packed, sizeof packed);
}
#else
using Byte4 = std::uint8_t __attribute__((vector_size(4)));

Color4 ToColor(const std::uint8_t* pixel) {
  Byte4 bytes;
  std::memcpy(&bytes, pixel, sizeof bytes);
  return __builtin_convertvector(bytes, Color4) / 255.0F;
}

void StoreBytes(Color4 color, std::uint8_t* pixel) {
  const Color4 zero{};
  const Color4 one = zero + 1.0F;
  color = color < zero ? zero : color;
  color = color > one ? one : color;
  const Color4 scaled = color * 255.0F;
  const Int4 whole = __builtin_convertvector(scaled, Int4);
  const Int4 roundsUp = (scaled - __builtin_convertvector(whole, Color4)) >= 0.5F;  // -1 where true
  const Byte4 bytes = __builtin_convertvector(whole - roundsUp, Byte4);
  std::memcpy(pixel, &bytes, sizeof bytes);
}
#endif

}  // namespace

std::shared_ptr<engine::Sprite> TextureManager::Resize(const std::shared_ptr<engine::Sprite>& sprite,
                                                       int maxWidth, int maxHeight) {
  Texture& tex = TextureOf(sprite, "Resize");
  const auto width = static_cast<float>(tex.Width());
  const auto height = static_cast<float>(tex.Height());
  const float ratio = std::min(static_cast<float>(maxHeight) / height, static_cast<float>(maxWidth) / width);
  ThreadedScale(tex, static_cast<int>(std::floor(width * ratio)), static_cast<int>(std::floor(height * ratio)), true);
  return WholeSprite(sprite->texture);
}

engine::Texture& TextureManager::ThreadedScale(engine::Texture& tex, int width, int height, bool useBilinear) {
  const int sourceWidth = tex.Width();
  const int sourceHeight = tex.Height();
  if (width < 1 || height < 1) {
    throw std::invalid_argument("TextureManager::ThreadedScale: the destination must be at least 1 x 1");
  }
  const int smallestSource = useBilinear ? 2 : 1;
  if (sourceWidth < smallestSource || sourceHeight < smallestSource) {
    throw std::invalid_argument("TextureManager::ThreadedScale: the source is too small to sample");
  }

  // The storage of the last job's source, so a run of jobs allocates (and faults in) nothing.
  std::vector<std::uint8_t> scaled = std::move(spare);
  scaled.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * kChannels);
  texPixels = tex.Pixels().data();
  w = sourceWidth;
  h = sourceHeight;
  newPixels = scaled.data();
  w2 = width;
  h2 = height;
  if (useBilinear) {
    // Keeps the right-hand and upper neighbour of every sample inside the source.
    ratioX = 1.0F / (static_cast<float>(width) / static_cast<float>(sourceWidth - 1));
    ratioY = 1.0F / (static_cast<float>(height) / static_cast<float>(sourceHeight - 1));
    columns.resize(static_cast<std::size_t>(width));
    for (int x = 0; x < width; ++x) {
      const float sampleX = ratioX * static_cast<float>(x);
      const float xFloor = std::floor(sampleX);
      // The bound only matters where float rounding would step past the last pair of columns.
      columns[static_cast<std::size_t>(x)] = {std::min(static_cast<int>(xFloor), sourceWidth - 2), sampleX - xFloor};
    }
  } else {
    ratioX = static_cast<float>(sourceWidth) / static_cast<float>(width);
    ratioY = static_cast<float>(sourceHeight) / static_cast<float>(height);
  }
  finishCount = 0;
  if (!mutex) mutex = std::make_unique<std::mutex>();

  const std::vector<ThreadData> slices = SliceRows(height, ProcessorCount());
  void (*const scale)(ThreadData) = useBilinear ? &BilinearScale : &PointScale;
  {
    engine::JoinedThreads workers;
    for (std::size_t k = 0; k + 1 < slices.size(); ++k) workers.Start(scale, slices[k]);
    scale(slices.back());
    WaitForSlices(static_cast<int>(slices.size()));
  }

  texPixels = nullptr;
  newPixels = nullptr;
  spare = tex.ReplacePixels(width, height, std::move(scaled));
  tex.Apply();
  return tex;
}

std::vector<TextureManager::ThreadData> TextureManager::SliceRows(int height, int processors) {
  const int n = std::min(processors, height);
  if (n < 2) return {{0, height}};
  const int s = height / n;
  std::vector<ThreadData> slices;
  slices.reserve(static_cast<std::size_t>(n));
  for (int k = 0; k < n - 1; ++k) slices.push_back({k * s, (k + 1) * s});
  slices.push_back({(n - 1) * s, height});
  return slices;
}

int TextureManager::ProcessorCount() {
  if (processorCountOverride > 0) return processorCountOverride;
  return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

void TextureManager::SetProcessorCount(int count) { processorCountOverride = std::max(0, count); }

void TextureManager::BilinearScale(ThreadData data) {
  // Shrinking to about half or less, hardly a source pixel is sampled twice: the samples are read
  // straight from the bytes. Otherwise the two source rows the current destination row samples
  // are turned into float colours once, as consecutive destination rows often share one or both.
  // Both turn the same bytes into the same colours, so the results are the same.
  constexpr float kDirectRatio = 1.75F;
  const bool direct = ratioX >= kDirectRatio && ratioY >= kDirectRatio;
  const int usedColumns = direct ? 0 : columns.back().xFloor + 2;
  std::vector<Color4> lower(static_cast<std::size_t>(usedColumns));
  std::vector<Color4> upper(static_cast<std::size_t>(usedColumns));
  int lowerRow = -1;
  int upperRow = -1;
  const auto rowBytes = [](int row) { return texPixels + OffsetFromBottom(0, row, w, h); };
  const auto convert = [&](int row, std::vector<Color4>& colors) {
    const std::uint8_t* source = rowBytes(row);
    for (int x = 0; x < usedColumns; ++x) colors[static_cast<std::size_t>(x)] = ToColor(source + x * kChannels);
  };
  // One destination row from the colours of its two source rows by column.
  const ColumnSample* const samples = columns.data();
  const int width = w2;
  const auto mix = [samples, width](const auto& lowerAt, const auto& upperAt, float yLerp, std::uint8_t* target) {
    for (int x = 0; x < width; ++x, target += kChannels) {
      const auto [xFloor, xLerp] = samples[x];
      const auto column = static_cast<std::size_t>(xFloor);
      StoreBytes(Lerp(Lerp(lowerAt(column), lowerAt(column + 1), xLerp), Lerp(upperAt(column), upperAt(column + 1), xLerp),
                      yLerp),
                 target);
    }
  };
  for (int y = data.start; y < data.end; ++y) {
    const float sampleY = ratioY * static_cast<float>(y);
    const float yFloor = std::floor(sampleY);
    const float yLerp = sampleY - yFloor;
    const int row = std::min(static_cast<int>(yFloor), h - 2);
    std::uint8_t* target = newPixels + OffsetFromBottom(0, y, w2, h2);
    if (direct) {
      const auto bytesAt = [](const std::uint8_t* rowStart) {
        return [rowStart](std::size_t column) { return ToColor(rowStart + column * kChannels); };
      };
      mix(bytesAt(rowBytes(row)), bytesAt(rowBytes(row + 1)), yLerp, target);
      continue;
    }
    if (lowerRow != row) {
      if (upperRow == row) {
        std::swap(lower, upper);
        upperRow = -1;
      } else {
        convert(row, lower);
      }
      lowerRow = row;
    }
    if (upperRow != row + 1) {
      convert(row + 1, upper);
      upperRow = row + 1;
    }
    mix([&lower](std::size_t column) { return lower[column]; }, [&upper](std::size_t column) { return upper[column]; },
        yLerp, target);
  }
  FinishSlice();
}

void TextureManager::PointScale(ThreadData data) {
  // The index sum is taken in float, as the formula does; on large sources it can round up past
  // the last pixel, so it stops there. A byte turned into a float colour and back is the same
  // byte, so the pixel is copied as it is.
  const int last = w * h - 1;
  for (int y = data.start; y < data.end; ++y) {
    const auto thisY = static_cast<float>(w * static_cast<int>(ratioY * static_cast<float>(y)));
    std::uint8_t* target = newPixels + OffsetFromBottom(0, y, w2, h2);
    for (int x = 0; x < w2; ++x, target += kChannels) {
      const int index = std::min(last, static_cast<int>(thisY + ratioX * static_cast<float>(x)));
      std::memcpy(target, texPixels + OffsetFromBottom(index % w, index / w, w, h), kChannels);
    }
  }
  FinishSlice();
}

void TextureManager::FinishSlice() {
  {
    const std::lock_guard<std::mutex> lock(*mutex);
    ++finishCount;
  }
  finished.notify_one();
}

void TextureManager::WaitForSlices(int count) {
  std::unique_lock<std::mutex> lock(*mutex);
  finished.wait(lock, [count] { return finishCount >= count; });
}

std::shared_ptr<engine::Sprite> TextureManager::RotateTexture(const std::shared_ptr<engine::Sprite>& sprite,
                                                              float degree) {
  if (Approximately(degree, 0.0F)) return sprite;
  const Texture& original = TextureOf(sprite, "RotateTexture");
  std::shared_ptr<Texture> texture = sprite->texture;
  if (Approximately(degree, 90.0F)) {
    texture = DrawTexture(original, false);
  } else if (Approximately(degree, 270.0F)) {
    texture = DrawTexture(original, true);
  } else if (Approximately(degree, 180.0F)) {
    texture = DrawTexture(*DrawTexture(original, false), false);
  }
  return WholeSprite(std::move(texture));
}

std::shared_ptr<engine::Texture> TextureManager::DrawTexture(const engine::Texture& originalTexture, bool clockwise) {
  const int width = originalTexture.Width();
  const int height = originalTexture.Height();
  auto turned = std::make_shared<Texture>(height, width);
  const std::uint8_t* source = originalTexture.Pixels().data();
  std::uint8_t* target = turned->MutablePixels().data();
  for (int i = 0; i < height; ++i) {
    for (int j = 0; j < width; ++j) {
      const std::size_t from = clockwise ? OffsetFromBottom(width - 1 - j, height - 1 - i, width, height)
                                         : OffsetFromBottom(j, i, width, height);
      std::copy_n(source + from, kChannels, target + OffsetFromBottom(height - 1 - i, j, height, width));
    }
  }
  turned->Apply();
  return turned;
}

}  // namespace services
