// The external actions of Utils: each URL is the exact concatenation of its pieces.
#include <fmt/format.h>

#include <algorithm>
#include <exception>
#include <string_view>

#include "engine/config/config.h"
#include "engine/errors.h"
#include "services/utils.h"

#include "mapview/url_text.h"

namespace Utils {
namespace {

constexpr std::string_view kEscapedCharacters = "@&;:<>=?'/\\!#%+$,{}|^[]\"`";

engine::IUrlOpener& Opener(const engine::Platform& platform) {
  if (platform.urlOpener == nullptr) throw engine::MissingReferenceError("Utils: the platform has no URL opener");
  return *platform.urlOpener;
}

void Open(const engine::Platform& platform, const std::string& url) { Opener(platform).OpenURL(url); }

std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

std::string RemoveAll(std::string text, std::string_view characters) {
  std::erase_if(text, [characters](char c) { return characters.find(c) != std::string_view::npos; });
  return text;
}

// Escaped for a mail app: spaces reach it as %20, a typed "+" stays escaped as %2b.
std::string EscapeForMail(std::string_view text) { return ReplaceAll(EscapeURL(text), "+", "%20"); }

}  // namespace

std::string EscapeURL(std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string escaped;
  escaped.reserve(text.size());
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte == ' ') {
      escaped += '+';
    } else if (byte < 32 || byte > 126 || kEscapedCharacters.find(c) != std::string_view::npos) {
      escaped += '%';
      escaped += kHex[byte >> 4U];
      escaped += kHex[byte & 0x0FU];
    } else {
      escaped += c;
    }
  }
  return escaped;
}

void GoToGoogleMaps(const engine::Platform& platform, const engine::Config& config, engine::Vec2 start,
                    engine::Vec2 end) {
  Open(platform, "https://" + config.mapsMainWebHost + "/maps/dir/" + mapview::LatitudeLongitude(start) + "/" +
                     mapview::LatitudeLongitude(end) + "/@" + mapview::LatitudeLongitude(start) +
                     ",1500m/am=t/data=!3m1!1e3!4m2!4m1!3e0");
}

void GoToGoogleMaps(const engine::Platform& platform, const engine::Config& config, engine::Vec2 localization) {
  Open(platform, "https://" + config.mapsWebHost + "/?dirflg=d&daddr=" + mapview::LatitudeLongitude(localization) + "&saddr=");
}

void GoToGoogleMaps(const engine::Platform& platform, const engine::Config& config, std::string_view morada) {
  Open(platform, "https://" + config.mapsWebHost + "/?dirflg=d&daddr=" + EscapeURL(morada) + "&saddr=");
}

void OpenGoogleMapsApp(const engine::Platform& platform, engine::Vec2 localization) {
  Open(platform, "comgooglemapsurl://?saddr=" + mapview::LatitudeLongitude(localization) +
                     "&daddr=" + mapview::LatitudeLongitude(localization) + "&directionsmode=transit&zoom=14");
}

void OpenURL(const engine::Platform& platform, std::string_view url) {
  const bool hasScheme = url.find("http") != std::string_view::npos;
  Open(platform, (hasScheme ? std::string() : std::string("https://")) + std::string(url));
}

void CallPhone(const engine::Platform& platform, std::string_view numberWithIndicative) {
  Open(platform, "tel://" + ReplaceAll(RemoveAll(std::string(numberWithIndicative), " "), "+", "00"));
}

void SendEmail(const engine::Platform& platform, std::string_view email, std::string_view subject,
               std::string_view body, std::string_view link) {
  const std::string cleanLink = link.empty() ? std::string() : RemoveAll(std::string(link), "\"\\");
  const std::string formattedBody = fmt::format(fmt::runtime(body), cleanLink);
  Open(platform,
       "mailto:" + std::string(email) + "?subject=" + EscapeForMail(subject) + "&body=" + EscapeForMail(formattedBody));
}

void OpenAnotherApp(const engine::Platform& platform, const engine::Config& config, std::string_view bundleId) {
  // A launch that fails in any way, the app not being installed among them, falls back to the store.
  try {
    if (platform.android != nullptr && platform.android->LaunchApp(std::string(bundleId))) return;
  } catch (const std::exception&) {
  }
  Open(platform, "https://" + config.playStoreHost + "/store/apps/details?id=" + std::string(bundleId));
}

}  // namespace Utils
