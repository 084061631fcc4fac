// The URL builders over texts a catalogue or a user can hold (a web address, a phone number, an
// e-mail address, a postal address) and positions of any value: every URL handed to the system is
// tel, mailto, http or https, holds no raw control character or space, and each call returns in a
// bounded time. The property holds for any rule of what is accepted: a refused text opens nothing.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "engine/config/config.h"
#include "engine/log.h"
#include "engine/testing/doubles/recording_url_opener.h"
#include "services/utils.h"
#include "support/fuzz_support.h"

namespace {

bool Allowed(const std::string& url) {
  const std::size_t colon = url.find(':');
  if (colon == std::string::npos) return false;
  std::string scheme = url.substr(0, colon);
  for (char& c : scheme) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return scheme == "tel" || scheme == "mailto" || scheme == "http" || scheme == "https";
}

bool Clean(const std::string& url) {
  for (const char c : url) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte <= 0x20 || byte == 0x7F) return false;
  }
  return true;
}

// Far above what a call takes on any input libFuzzer makes here, even in the sanitizer build on a
// loaded machine; far below what a backtracking pattern takes on a hostile one.
constexpr auto kMostPerCall = std::chrono::milliseconds(500);

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const engine::Config config = [] {
    engine::Config c;
    c.mapsWebHost = "maps.example.org";
    c.mapsMainWebHost = "www.maps.example.org";
    c.playStoreHost = "store.example.org";
    return c;
  }();
  engine::testing::RecordingUrlOpener opener;
  engine::Platform platform;
  platform.urlOpener = &opener;
  const engine::LogCapture quiet;

  const std::string_view text = fuzz::AsText(data, size);
  engine::Vec2 start{};
  engine::Vec2 end{};
  if (size >= 4 * sizeof(float)) {
    std::memcpy(&start, data, sizeof start);
    std::memcpy(&end, data + sizeof start, sizeof end);
  }
  const auto timed = [&](const char* what, const auto& call) {
    const auto began = std::chrono::steady_clock::now();
    call();
    fuzz::Expect(std::chrono::steady_clock::now() - began < kMostPerCall, what);
  };
  timed("OpenURL returns in a bounded time", [&] { services::Utils::OpenURL(platform, text); });
  timed("CallPhone returns in a bounded time", [&] { services::Utils::CallPhone(platform, text); });
  timed("SendEmail returns in a bounded time",
        [&] { services::Utils::SendEmail(platform, text, text, "Hello\n{0}", text); });
  timed("GoToGoogleMaps returns in a bounded time", [&] {
    services::Utils::GoToGoogleMaps(platform, config, text);
    services::Utils::GoToGoogleMaps(platform, config, end);
    services::Utils::GoToGoogleMaps(platform, config, start, end);
  });
  for (const std::string& url : opener.urls) {
    fuzz::Expect(Allowed(url), "only tel, mailto, http or https");
    fuzz::Expect(Clean(url), "no raw control character or space");
  }
  return 0;
}
