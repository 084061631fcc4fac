// The external actions of Utils: each URL is the exact concatenation of its pieces. Texts that come
// from the catalogue (web addresses, phone numbers, e-mail addresses) are checked first, so they can
// neither pick another scheme nor add parts to the URL.
#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <exception>
#include <optional>
#include <string_view>

#include "engine/config/config.h"
#include "engine/errors.h"
#include "engine/log.h"
#include "engine/utf8.h"
#include "services/extensions.h"
#include "services/utils.h"

#include "mapview/url_text.h"

namespace services::Utils {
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

// The text as a quoted JSON string, so a log line shows control characters instead of breaking.
std::string Visible(std::string_view text) {
  return nlohmann::json(std::string(text)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

bool IsAsciiAlphanumeric(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

// "%" and the byte in two lower-case hexadecimal digits.
void AppendPercentEncoded(std::string& text, unsigned char byte) {
  static constexpr char kHex[] = "0123456789abcdef";
  text += '%';
  text += kHex[byte >> 4U];
  text += kHex[byte & 0x0FU];
}

// Labels of ASCII letters, digits and inner hyphens, 1 to 63 characters each, joined by dots.
bool IsHostName(std::string_view host) {
  if (host.empty() || host.size() > 253) return false;
  for (std::size_t start = 0;;) {
    const std::size_t dot = std::min(host.find('.', start), host.size());
    const std::string_view label = host.substr(start, dot - start);
    if (label.empty() || label.size() > 63 || label.front() == '-' || label.back() == '-') return false;
    const auto allowed = [](char c) { return IsAsciiAlphanumeric(c) || c == '-'; };
    if (!std::all_of(label.begin(), label.end(), allowed)) return false;
    if (dot == host.size()) return true;
    start = dot + 1;
  }
}

// A web site's own host name: a host name with at least one dot ("www.example.pt").
bool IsPlainHostName(std::string_view text) { return text.find('.') != std::string_view::npos && IsHostName(text); }

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && Extensions::EqualsIgnoreCase(text.substr(0, prefix.size()), prefix);
}

// An http or https address ready to open: the scheme and a host name (with an optional port, no
// user name), then a path, query and fragment whose spaces, quotes and other characters a URL may
// not hold raw are percent-encoded. None for any other text, and for control characters anywhere.
std::optional<std::string> WebAddress(std::string_view text) {
  std::size_t schemeLength = 0;
  for (const std::string_view scheme : {"http://", "https://"}) {
    if (StartsWithIgnoringCase(text, scheme)) schemeLength = scheme.size();
  }
  if (schemeLength == 0) return std::nullopt;
  const std::size_t authorityEnd = std::min(text.find_first_of("/?#", schemeLength), text.size());
  const std::string_view authority = text.substr(schemeLength, authorityEnd - schemeLength);
  const std::size_t colon = authority.find(':');
  const std::string_view port = colon == std::string_view::npos ? std::string_view() : authority.substr(colon + 1);
  if (!IsHostName(authority.substr(0, colon))) return std::nullopt;
  const bool digits = std::all_of(port.begin(), port.end(), [](char c) { return c >= '0' && c <= '9'; });
  if (colon != std::string_view::npos && (port.empty() || port.size() > 5 || !digits)) return std::nullopt;
  std::string address(text.substr(0, authorityEnd));
  for (const char c : text.substr(authorityEnd)) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) return std::nullopt;
    if (byte > 0x7F || std::string_view(" \"'<>\\^`{|}").find(c) != std::string_view::npos) {
      AppendPercentEncoded(address, byte);
    } else {
      address += c;
    }
  }
  return address;
}

// An address a mail app can write to: one "@", a local part, and a domain of dot-separated labels
// with at least one dot. Any other character may stand in it (it is percent-encoded on the way),
// but no control character and no space.
bool IsMailAddress(std::string_view email) {
  const std::size_t at = email.find('@');
  if (at == std::string_view::npos || at == 0 || email.find('@', at + 1) != std::string_view::npos) return false;
  const std::string_view domain = email.substr(at + 1);
  if (domain.find('.') == std::string_view::npos || domain.front() == '.' || domain.back() == '.' ||
      domain.find("..") != std::string_view::npos) {
    return false;
  }
  for (std::size_t i = 0; i < email.size();) {
    const engine::utf8::CodePoint c = engine::utf8::DecodeAt(email, i);
    if (c.valid && (c.value < 0x20 || (c.value >= 0x7F && c.value < 0xA0) || engine::utf8::IsWhiteSpace(c.value))) {
      return false;
    }
    i += c.length;
  }
  return true;
}

// The digits of a phone number, a leading "+" written "00"; every other character is dropped.
std::string PhoneDigits(std::string_view number) {
  const std::string text = RemoveAll(std::string(number), " ");
  std::string digits = text.starts_with('+') ? "00" : "";
  std::copy_if(text.begin(), text.end(), std::back_inserter(digits), [](char c) { return c >= '0' && c <= '9'; });
  return digits;
}

}  // namespace

std::string EscapeURL(std::string_view text) {
  std::string escaped;
  escaped.reserve(text.size());
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte == ' ') {
      escaped += '+';
    } else if (byte < 32 || byte > 126 || kEscapedCharacters.find(c) != std::string_view::npos) {
      AppendPercentEncoded(escaped, byte);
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
  if (std::optional<std::string> address = WebAddress(url)) {
    Open(platform, *address);
  } else if (std::optional<std::string> hostAndPath = WebAddress("https://" + std::string(url));
             hostAndPath && IsPlainHostName(url.substr(0, std::min(url.find('/'), url.size())))) {
    Open(platform, *hostAndPath);
  } else {
    engine::Log::Warning("Utils.OpenURL: " + Visible(url) +
                         " is neither an http or https address nor a host name; not opened");
  }
}

void CallPhone(const engine::Platform& platform, std::string_view numberWithIndicative) {
  Open(platform, "tel://" + PhoneDigits(numberWithIndicative));
}

void SendEmail(const engine::Platform& platform, std::string_view email, std::string_view subject,
               std::string_view body, std::string_view link) {
  if (!IsMailAddress(email)) {
    engine::Log::Warning("Utils.SendEmail: " + Visible(email) + " is not an e-mail address; no e-mail is written");
    return;
  }
  const std::size_t at = email.find('@');
  const std::string address = EscapeURL(email.substr(0, at)) + "@" + EscapeURL(email.substr(at + 1));
  const std::string cleanLink = link.empty() ? std::string() : RemoveAll(std::string(link), "\"\\");
  const std::string formattedBody = fmt::format(fmt::runtime(body), cleanLink);
  Open(platform, "mailto:" + address + "?subject=" + EscapeForMail(subject) + "&body=" + EscapeForMail(formattedBody));
}

void OpenAnotherApp(const engine::Platform& platform, const engine::Config& config, std::string_view bundleId) {
  // A launch that fails in any way, the app not being installed among them, falls back to the store.
  try {
    if (platform.android != nullptr && platform.android->LaunchApp(std::string(bundleId))) return;
  } catch (const std::exception&) {
  }
  Open(platform, "https://" + config.playStoreHost + "/store/apps/details?id=" + std::string(bundleId));
}

}  // namespace services::Utils
