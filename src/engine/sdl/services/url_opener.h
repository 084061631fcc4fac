// Hands URLs to the desktop (browser, mail app, dialler) through SDL_OpenURL. Headless runs open
// nothing and print "open-url: <url>" on standard output instead, one flushed line per URL, for
// scripted walks and tests to read.
#pragma once

#include <string>

#include "engine/platform.h"

namespace engine::sdl {

enum class UrlOpening { System, PrintOnly };

class DesktopUrlOpener final : public IUrlOpener {
 public:
  explicit DesktopUrlOpener(UrlOpening opening) : opening_(opening) {}

  void OpenURL(const std::string& url) override;

 private:
  UrlOpening opening_;
};

}  // namespace engine::sdl
