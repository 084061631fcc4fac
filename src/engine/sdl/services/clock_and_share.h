// The desktop's wall clock (the system clock) and its way of passing a text on: the clipboard,
// through SDL. Headless runs print "share: <text>" on standard output as well, one flushed line
// per text (new lines written as \n), for scripted walks and tests to read.
#pragma once

#include <string>

#include "engine/platform.h"
#include "engine/sdl/services/url_opener.h"

namespace engine::sdl {

class DesktopWallClock final : public IWallClock {
 public:
  [[nodiscard]] std::int64_t UnixSeconds() const override;
};

class DesktopClipboardShare final : public IShareSheet {
 public:
  explicit DesktopClipboardShare(UrlOpening opening) : opening_(opening) {}

  bool ShareText(const std::string& text) override;

 private:
  UrlOpening opening_;
};

}  // namespace engine::sdl
