// A wall clock that shows the instant the test sets, and moves only when the test moves it.
#pragma once

#include <cstdint>

#include "engine/platform.h"

namespace engine::testing {

class FakeWallClock final : public IWallClock {
 public:
  [[nodiscard]] std::int64_t UnixSeconds() const override { return now; }

  // 2026-06-15 10:00:00 UTC, in summer time: 11:00 in Madeira.
  std::int64_t now = 1781517600;
};

}  // namespace engine::testing
