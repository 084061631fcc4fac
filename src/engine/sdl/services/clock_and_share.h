// The desktop's wall clock (the system clock) and its way of passing a text on: the clipboard,
// through SDL. Headless runs print "share: <text>" on standard output as well, one flushed line
// per text (new lines written as \n), for scripted walks and tests to read.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/platform.h"
#include "engine/sdl/services/url_opener.h"

namespace engine::sdl {

// The system clock, or a clock that stands at one instant (for walks and screenshots that must
// show the same times on every run).
class DesktopWallClock final : public IWallClock {
 public:
  explicit DesktopWallClock(std::optional<std::int64_t> standsAt = std::nullopt) : standsAt_(standsAt) {}
  [[nodiscard]] std::int64_t UnixSeconds() const override;

 private:
  std::optional<std::int64_t> standsAt_;
};

class DesktopClipboardShare final : public IShareSheet {
 public:
  explicit DesktopClipboardShare(UrlOpening opening) : opening_(opening) {}

  bool ShareText(const std::string& text) override;

 private:
  UrlOpening opening_;
};

}  // namespace engine::sdl
