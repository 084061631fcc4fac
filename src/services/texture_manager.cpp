#include "services/texture_manager.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>

#include "engine/joined_threads.h"

namespace services {
namespace {

using engine::Color;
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

}  // namespace

TextureManager::ColorArray TextureManager::AllocateColors(std::size_t count) {
  // Colours are aggregates of floats, so the allocation itself creates them (C++20 implicit
  // object creation); no pass over the memory is needed before the slices write it.
  return ColorArray(static_cast<engine::Color*>(::operator new(count * sizeof(engine::Color))));
}

// All pixels as float colours, bottom row first.
TextureManager::ColorArray TextureManager::ReadFromBottom(const engine::Texture& tex) {
  const int width = tex.Width();
  const int height = tex.Height();
  ColorArray colors = AllocateColors(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  const std::uint8_t* pixels = tex.Pixels().data();
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* source = pixels + OffsetFromBottom(0, y, width, height);
    Color* row = colors.get() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
    for (int x = 0; x < width; ++x, source += kChannels) {
      row[x] = {source[0] / 255.0F, source[1] / 255.0F, source[2] / 255.0F, source[3] / 255.0F};
    }
  }
  return colors;
}

// Stores colors, bottom row first, into tex, which already has their size.
void TextureManager::WriteFromBottom(const engine::Color* colors, engine::Texture& tex) {
  const int width = tex.Width();
  const int height = tex.Height();
  std::uint8_t* pixels = tex.MutablePixels().data();
  for (int y = 0; y < height; ++y) {
    std::uint8_t* target = pixels + OffsetFromBottom(0, y, width, height);
    const Color* row = colors + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
    for (int x = 0; x < width; ++x, target += kChannels) {
      target[0] = engine::ChannelToByte(row[x].r);
      target[1] = engine::ChannelToByte(row[x].g);
      target[2] = engine::ChannelToByte(row[x].b);
      target[3] = engine::ChannelToByte(row[x].a);
    }
  }
}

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

  texColors = ReadFromBottom(tex);
  texColorCount = static_cast<std::size_t>(sourceWidth) * static_cast<std::size_t>(sourceHeight);
  newColors = AllocateColors(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  if (useBilinear) {
    // Keeps the right-hand and upper neighbour of every sample inside the source.
    ratioX = 1.0F / (static_cast<float>(width) / static_cast<float>(sourceWidth - 1));
    ratioY = 1.0F / (static_cast<float>(height) / static_cast<float>(sourceHeight - 1));
  } else {
    ratioX = static_cast<float>(sourceWidth) / static_cast<float>(width);
    ratioY = static_cast<float>(sourceHeight) / static_cast<float>(height);
  }
  w = sourceWidth;
  w2 = width;
  finishCount = 0;
  if (!mutex) mutex = std::make_unique<std::mutex>();

  const std::vector<ThreadData> slices = SliceRows(height, ProcessorCount());
  void (*const scale)(ThreadData) = useBilinear ? &BilinearScale : &PointScale;
  {
    engine::JoinedThreads workers;
    for (std::size_t k = 0; k + 1 < slices.size(); ++k) workers.Start(scale, slices[k]);
    scale(slices.back());
    while (FinishedSlices() < static_cast<int>(slices.size())) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }

  tex.Resize(width, height);
  WriteFromBottom(newColors.get(), tex);
  tex.Apply();
  texColors.reset();
  newColors.reset();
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
  const auto width = static_cast<std::size_t>(w);
  for (int y = data.start; y < data.end; ++y) {
    const float sampleY = ratioY * static_cast<float>(y);
    const int yFloor = static_cast<int>(std::floor(sampleY));
    const float yLerp = sampleY - static_cast<float>(yFloor);
    const Color* row1 = texColors.get() + static_cast<std::size_t>(yFloor) * width;
    const Color* row2 = row1 + width;
    Color* target = newColors.get() + static_cast<std::size_t>(y) * static_cast<std::size_t>(w2);
    for (int x = 0; x < w2; ++x) {
      const float sampleX = ratioX * static_cast<float>(x);
      const int xFloor = static_cast<int>(std::floor(sampleX));
      const float xLerp = sampleX - static_cast<float>(xFloor);
      target[x] = ColorLerpUnclamped(ColorLerpUnclamped(row1[xFloor], row1[xFloor + 1], xLerp),
                                     ColorLerpUnclamped(row2[xFloor], row2[xFloor + 1], xLerp), yLerp);
    }
  }
  FinishSlice();
}

void TextureManager::PointScale(ThreadData data) {
  // The index sum is taken in float, as the formula does; on large sources it can round up past
  // the last pixel, so it stops there.
  const int last = static_cast<int>(texColorCount) - 1;
  for (int y = data.start; y < data.end; ++y) {
    const auto thisY = static_cast<float>(w * static_cast<int>(ratioY * static_cast<float>(y)));
    Color* target = newColors.get() + static_cast<std::size_t>(y) * static_cast<std::size_t>(w2);
    for (int x = 0; x < w2; ++x) {
      const int index = std::min(last, static_cast<int>(thisY + ratioX * static_cast<float>(x)));
      target[x] = texColors[static_cast<std::size_t>(index)];
    }
  }
  FinishSlice();
}

void TextureManager::FinishSlice() {
  const std::lock_guard<std::mutex> lock(*mutex);
  ++finishCount;
}

int TextureManager::FinishedSlices() {
  // Read under the lock too: an unguarded read racing the workers' writes is undefined in C++.
  const std::lock_guard<std::mutex> lock(*mutex);
  return finishCount;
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
