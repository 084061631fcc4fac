// What the loopback server answers in the platform's tests: /hello (200 "hello"), /missing (404
// "no such page"), /slow (held until the server releases it), /image.png (a 2 x 2 PNG) and
// /not-an-image (200, a text body labelled as a picture).
#pragma once

#include <string>

#include "loopback_server.h"

namespace brelmo_test {

Answer PlatformRoute(const std::string& target);

// The PNG that /image.png serves: row 0 red, green; row 1 half-transparent blue, transparent white.
const std::string& TwoByTwoPng();

}  // namespace brelmo_test
