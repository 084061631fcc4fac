/*
 * Checks e-mail addresses, parses text into numbers and colours, and builds sprites over textures.
 * IsEmail decodes the address into code points, cuts it at the first "@" and tests each side with
 * small matchers that work on views into that one buffer; VerifyEmailAddress then looks at the raw
 * bytes through Split. The two coordinate parsers share Split and the current culture's number
 * format, but treat a bad number differently: ConvertToVector2 returns zeros, ConvertToCoordinates
 * throws.
 */
#include "services/extensions.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <vector>

#include "engine/node.h"
#include "engine/platform.h"
#include "engine/runtime.h"
#include "engine/utf8.h"
#include "engine/widgets.h"
#include "services/extensions_culture.h"

namespace services::Extensions {
namespace {

// The value 0 to 15 of a hexadecimal digit in either case, or -1 for any other character, which
// ConvertHexToColor uses as its validity test.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The e-mail pattern matched by hand, piece by piece on the text's code points, so that an address
// takes time in proportion to its length: the pattern itself backtracks over every way of cutting
// a domain label in two, which grows three times with each label of a long address.
using CodePoints = std::vector<char32_t>;
using Piece = std::basic_string_view<char32_t>;

bool IsAsciiLetter(char32_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsAsciiDigit(char32_t c) { return c >= '0' && c <= '9'; }

// [\w-]
bool IsWordOrHyphen(char32_t c) { return c == '-' || engine::SystemCulture().IsWordCharacter(c); }

// True for an empty piece as well, so callers that need at least one character check the length
// themselves.
bool AllWordOrHyphen(Piece piece) { return std::all_of(piece.begin(), piece.end(), IsWordOrHyphen); }

// Keeps empty pieces: "a..b" gives "a", "" and "b", and an empty text gives one empty piece, so
// the result is never empty. The pieces are views and last only as long as the buffer behind the
// text.
std::vector<Piece> SplitAtDots(Piece text) {
  std::vector<Piece> pieces;
  for (std::size_t start = 0;;) {
    const std::size_t dot = text.find(U'.', start);
    pieces.push_back(text.substr(start, dot == Piece::npos ? Piece::npos : dot - start));
    if (dot == Piece::npos) return pieces;
    start = dot + 1;
  }
}

// ([\w-]+\.)+[\w-]+ | [a-zA-Z]{1} | [\w-]{2,}
bool IsLocalPart(Piece local) {
  const std::vector<Piece> groups = SplitAtDots(local);
  const auto wordGroup = [](Piece group) { return !group.empty() && AllWordOrHyphen(group); };
  if (!std::all_of(groups.begin(), groups.end(), wordGroup)) return false;
  // Reading groups[0][0] is in bounds because empty groups were refused above. Alone, "a" and "77"
  // pass but "7" does not; with a dot, "7.b" passes.
  return groups.size() > 1 || groups[0].size() >= 2 || IsAsciiLetter(groups[0][0]);
}

// [0-1]?[0-9]{1,2} | 25[0-5] | 2[0-4][0-9]: one to three digits, three of them making at most 255.
bool IsOctet(Piece octet) {
  if (octet.empty() || octet.size() > 3 || !std::all_of(octet.begin(), octet.end(), IsAsciiDigit)) return false;
  // One or two digits make at most 99, so only three need the sum: "255" passes, "256" does not,
  // and "007" counts as 7.
  if (octet.size() < 3) return true;
  return (octet[0] - '0') * 100 + (octet[1] - '0') * 10 + (octet[2] - '0') <= 255;
}

// ([a-zA-Z]+[\w-]+\.)+[a-zA-Z]{2,4}: labels of an ASCII letter and at least one more [\w-], then a
// top-level label of two to four ASCII letters.
bool IsPatternHost(const std::vector<Piece>& labels) {
  if (labels.size() < 2) return false;
  const Piece top = labels.back();
  // The length limit applies to the last label only: "example.info" passes and "example.museum"
  // does not.
  if (top.size() < 2 || top.size() > 4 || !std::all_of(top.begin(), top.end(), IsAsciiLetter)) return false;
  return std::all_of(labels.begin(), labels.end() - 1, [](Piece label) {
    return label.size() >= 2 && IsAsciiLetter(label[0]) && AllWordOrHyphen(label.substr(1));
  });
}

bool IsPatternDomain(Piece domain) {
  const std::vector<Piece> labels = SplitAtDots(domain);
  // Four labels that are not all octets may still be a host name, such as
  // "mail.north.example.com".
  return (labels.size() == 4 && std::all_of(labels.begin(), labels.end(), IsOctet)) || IsPatternHost(labels);
}

// The text's code points; none for ill-formed UTF-8, which the pattern never matches.
std::optional<CodePoints> Decode(std::string_view text) {
  CodePoints points;
  for (std::size_t at = 0; at < text.size();) {
    const engine::utf8::CodePoint c = engine::utf8::DecodeAt(text, at);
    if (!c.valid) return std::nullopt;
    points.push_back(c.value);
    // Steps by the sequence's length in bytes, so a letter of two bytes becomes one code point and
    // the length limits above count characters.
    at += c.length;
  }
  return points;
}

bool MatchesEmailPattern(std::string_view email) {
  const std::optional<CodePoints> points = Decode(email);
  if (!points) return false;
  const Piece text(points->data(), points->size());
  // Only the first "@" cuts the text. A second one falls into the domain, where no octet or label
  // accepts it, so the address is refused.
  const std::size_t at = text.find(U'@');
  if (at == Piece::npos) return false;
  return IsLocalPart(text.substr(0, at)) && IsPatternDomain(text.substr(at + 1));
}

}  // namespace

void ForceLayoutRebuilder(engine::Node& rect) { rect.GetRuntime().ForceRebuildLayout(rect); }

void ScrollToTop(engine::ScrollView& scroll) { scroll.SetNormalizedPosition({0.0F, 1.0F}); }

void ScrollToBottom(engine::ScrollView& scroll) { scroll.SetNormalizedPosition({0.0F, 0.0F}); }

std::vector<std::string> Split(std::string_view text, std::string_view spacer) {
  // An empty spacer would be found at the same place again and again, and the loop below would
  // never end.
  if (spacer.empty()) return {std::string(text)};
  std::vector<std::string> parts;
  size_t start = 0;
  for (size_t at = text.find(spacer); at != std::string_view::npos; at = text.find(spacer, start)) {
    parts.emplace_back(text.substr(start, at - start));
    start = at + spacer.size();
  }
  // The rest after the last spacer is added even when empty: "a,b," gives "a", "b" and "".
  parts.emplace_back(text.substr(start));
  return parts;
}

bool IsEmail(std::string_view email) { return MatchesEmailPattern(email) && VerifyEmailAddress(email); }

bool VerifyEmailAddress(std::string_view address) {
  const std::vector<std::string> parts = Split(address, "@");
  if (parts.size() != 2) return false;
  const std::vector<std::string> labels = Split(parts[1], ".");
  if (labels.size() <= 1) return false;
  const std::string& last = labels.back();
  // An empty last label means the domain ends in a dot, as in "a@b.".
  return !last.empty() && !last.ends_with('@') && !last.ends_with('.');
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  // With both ends given, texts of different lengths compare unequal. The unsigned char parameters
  // matter: std::tolower is undefined for negative values other than EOF, which bytes above 127
  // become where char is signed.
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](unsigned char x, unsigned char y) {
    return std::tolower(x) == std::tolower(y);
  });
}

engine::Vec2 ConvertToVector2(std::string_view coordinates) {
  const std::vector<std::string> parts = Split(coordinates, ",");
  // The comma always separates the two numbers, whatever the culture, so a number written with a
  // decimal comma adds a part and the result is (0, 0).
  if (parts.size() != 2) return {};
  const detail::CultureFormat& culture = detail::CurrentCulture();
  const std::optional<double> x = detail::ParseNumber(parts[0], culture);
  const std::optional<double> y = detail::ParseNumber(parts[1], culture);
  if (!x || !y) return {};
  return {static_cast<float>(*x), static_cast<float>(*y)};
}

Coordinates ConvertToCoordinates(std::string_view coordinates) {
  const std::vector<std::string> parts = Split(coordinates, ",");
  if (parts.size() != 2) return {};
  Coordinates result;
  double* targets[] = {&result.x, &result.y};
  for (size_t i = 0; i < parts.size(); ++i) {
    const std::optional<double> value = detail::ParseNumber(parts[i], detail::CurrentCulture());
    if (!value) throw std::invalid_argument("'" + parts[i] + "' is not a number");
    *targets[i] = *value;
  }
  return result;
}

engine::Color ConvertHexToColor(std::string_view colorHex) {
  const engine::Color failed = engine::Color::Clear();
  if (!colorHex.starts_with('#')) return failed;
  const std::string_view digits = colorHex.substr(1);
  // Checking every digit here means the HexDigit calls below cannot return -1.
  if (!std::all_of(digits.begin(), digits.end(), [](char c) { return HexDigit(c) >= 0; })) return failed;
  // Channels of one digit (#RGB, #RGBA) repeat it: "f" is "ff".
  const size_t width = (digits.size() == 3 || digits.size() == 4) ? 1 : 2;
  // Refuses every other length: "#" alone has 0 digits and "#12345" has 5, while a width of 2
  // needs 6 or 8.
  if (digits.size() != 3 * width && digits.size() != 4 * width) return failed;
  // Alpha stays at 1 when the text gives none, so "#RGB" and "#RRGGBB" are opaque.
  float channels[4] = {1.0F, 1.0F, 1.0F, 1.0F};
  for (size_t i = 0; i * width < digits.size(); ++i) {
    const int high = HexDigit(digits[i * width]);
    // Multiplying by 17 repeats the digit, since 16 * d + d = 17 * d. "#F80" gives 255, 136 and 0,
    // the same as "#FF8800".
    const int value = width == 1 ? high * 17 : high * 16 + HexDigit(digits[i * width + 1]);
    channels[i] = static_cast<float>(value) / 255.0F;
  }
  return {channels[0], channels[1], channels[2], channels[3]};
}

// The sprite must have a texture and both counts must be above zero, as they divide its size. The
// cells share that texture and no pixels are copied; the source sprite's own rectangle is not
// used.
std::vector<std::shared_ptr<engine::Sprite>> SplitSprite(const engine::Sprite& sprite, int horizontalNumber,
                                                         int VerticalNumber) {
  const engine::Texture& texture = *sprite.texture;
  const int width = texture.Width() / horizontalNumber;
  const int height = texture.Height() / VerticalNumber;
  std::vector<std::shared_ptr<engine::Sprite>> cells;
  // Sprite rectangles count rows from the top of the picture (y grows downwards), so the top row
  // is at y = 0 and any remainder of the division is left at the bottom and right.
  int x = 0;
  int y = 0;
  for (int i = 0; i < horizontalNumber * VerticalNumber; ++i) {
    auto cell = std::make_shared<engine::Sprite>();
    cell->texture = sprite.texture;
    cell->rect = {static_cast<float>(x), static_cast<float>(y), static_cast<float>(width), static_cast<float>(height)};
    cell->pivot = {0.0F, 0.0F};
    cell->name = std::to_string(i);
    cells.push_back(std::move(cell));
    if (x + 2 * width > texture.Width()) {
      y += height;
      x = 0;
    } else {
      x += width;
    }
  }
  return cells;
}

std::shared_ptr<engine::Sprite> ToSprite(std::shared_ptr<engine::Texture> texture) {
  auto sprite = std::make_shared<engine::Sprite>();
  // The size is read before the texture is moved into the sprite below; after the move the pointer
  // is null. The caller must pass a texture.
  sprite->rect = {0.0F, 0.0F, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
  sprite->pivot = {0.0F, 0.0F};
  sprite->texture = std::move(texture);
  return sprite;
}

}  // namespace services::Extensions
