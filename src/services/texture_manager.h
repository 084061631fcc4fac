// In-memory texture scaling (bilinear or nearest pixel, spread over worker threads) and quarter
// turns of textures and sprites.
//
// Row order: the sampling formulas and the pixel indices of a turn count rows from the BOTTOM
// row of the picture (index = y * width + x, y = 0 at the bottom), the convention of the platform
// these formulas were written for. engine::Texture keeps its top row first in memory, so every
// index is mapped once: row y of the formulas is memory row (height - 1 - y). Every sample
// therefore lands exactly where the formulas put it, seen from the bottom of the picture.
//
// A job works on the texture's bytes: each slice turns the source rows it samples into float
// colours in a buffer of its own (two rows at a time; shrinking to half or less, the samples
// straight from the bytes) and writes its destination rows as bytes, so no float copy of the
// whole picture is made and the conversion runs on every worker.
//
// Everything runs on the main thread except the row slices of a job. The job's state is
// class-wide, so only one ThreadedScale may run at a time.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/math.h"
#include "engine/texture.h"

namespace services {

class TextureManager {
 public:
  TextureManager() = delete;

  // One row slice of a job: destination rows [start, end).
  struct ThreadData {
    int start = 0;
    int end = 0;
    bool operator==(const ThreadData&) const = default;
  };

  // Scales the sprite's texture in place (bilinear) to the largest size of the same aspect
  // ratio that fits maxWidth x maxHeight, enlarging it when it is smaller, and returns a new
  // sprite over the whole scaled texture with pivot (0, 0).
  static std::shared_ptr<engine::Sprite> Resize(const std::shared_ptr<engine::Sprite>& sprite,
                                                int maxWidth, int maxHeight);

  // Scales tex in place to width x height and returns it. Destinations must be at least 1 x 1
  // and bilinear sources at least 2 x 2; anything smaller throws std::invalid_argument, since
  // the formulas would read outside the source.
  static engine::Texture& ThreadedScale(engine::Texture& tex, int width, int height, bool useBilinear);

  // c1 + (c2 - c1) * value per channel, neither value nor result clamped.
  static engine::Color ColorLerpUnclamped(const engine::Color& c1, const engine::Color& c2, float value) {
    return {c1.r + (c2.r - c1.r) * value, c1.g + (c2.g - c1.g) * value, c1.b + (c2.b - c1.b) * value,
            c1.a + (c2.a - c1.a) * value};
  }

  // 0 gives the sprite itself; 90, 180 and 270 a new sprite over a turned copy of the texture;
  // any other angle a new sprite over the unchanged texture. New sprites have pivot (0, 0).
  static std::shared_ptr<engine::Sprite> RotateTexture(const std::shared_ptr<engine::Sprite>& sprite,
                                                       float degree);

  // A new texture H wide and W high holding the picture turned a quarter turn, counter-clockwise
  // on screen unless clockwise is set.
  static std::shared_ptr<engine::Texture> DrawTexture(const engine::Texture& originalTexture, bool clockwise);

  // The row slices of a job of the given height on the given number of processors: at most one
  // per row, the last one taking the remainder.
  static std::vector<ThreadData> SliceRows(int height, int processors);

  // The processors a job spreads over: the machine's, unless a count was set (0 resets).
  static int ProcessorCount();
  static void SetProcessorCount(int count);

 private:
  // Where destination column x samples: source columns xFloor and xFloor + 1, mixed by xLerp.
  struct ColumnSample {
    int xFloor = 0;
    float xLerp = 0.0F;
  };

  // Fill rows [start, end) of newPixels, then count the slice as finished.
  static void BilinearScale(ThreadData data);
  static void PointScale(ThreadData data);
  static void FinishSlice();
  static void WaitForSlices(int count);

  // The job in progress; the workers only read the source and the sampling tables and write
  // their own rows of newPixels.
  static inline const std::uint8_t* texPixels = nullptr;
  static inline int w = 0;
  static inline int h = 0;
  static inline std::uint8_t* newPixels = nullptr;
  static inline int w2 = 0;
  static inline int h2 = 0;
  static inline float ratioX = 0.0F;
  static inline float ratioY = 0.0F;
  static inline std::vector<ColumnSample> columns;
  // The pixel storage a job gave back, kept for the next job's destination: at most one
  // buffer, as large as the last picture scaled.
  static inline std::vector<std::uint8_t> spare;
  static inline int finishCount = 0;
  static inline std::unique_ptr<std::mutex> mutex;
  static inline std::condition_variable finished;
  static inline int processorCountOverride = 0;
};

}  // namespace services
