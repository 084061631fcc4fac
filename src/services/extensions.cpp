/*
 * Stateless helpers for layout, scrolling, text, coordinates, colours and sprites. Split is the
 * base of the text parsing: the e-mail check and both coordinate converters cut their input with
 * it first. The e-mail pattern and the numbers are read through the current culture. Bad input
 * gives a false, default or clear value, except that ConvertToCoordinates throws when a part is
 * not a number.
 */
#include "services/extensions.h"

#include <algorithm>
#include <cctype>

#include "engine/node.h"
#include "engine/platform.h"
#include "engine/runtime.h"
#include "engine/widgets.h"
#include "services/extensions_culture.h"

namespace services::Extensions {
namespace {

// Returns -1 for anything but a hex digit; ConvertHexToColor rules that out for every character
// before it calculates.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

void ForceLayoutRebuilder(engine::Node& rect) { rect.GetRuntime().ForceRebuildLayout(rect); }

// The vertical position runs from 0 at the bottom to 1 at the top.
void ScrollToTop(engine::ScrollView& scroll) { scroll.SetNormalizedPosition({0.0F, 1.0F}); }

void ScrollToBottom(engine::ScrollView& scroll) { scroll.SetNormalizedPosition({0.0F, 0.0F}); }

// Empty parts are kept: "a,,b" cut at "," gives "a", "" and "b", and an empty text gives one empty
// part, so the result has at least one element. An empty spacer is answered first, because find
// would match it at the same position forever.
std::vector<std::string> Split(std::string_view text, std::string_view spacer) {
  if (spacer.empty()) return {std::string(text)};
  std::vector<std::string> parts;
  size_t start = 0;
  for (size_t at = text.find(spacer); at != std::string_view::npos; at = text.find(spacer, start)) {
    parts.emplace_back(text.substr(start, at - start));
    start = at + spacer.size();
  }
  parts.emplace_back(text.substr(start));
  return parts;
}

bool IsEmail(std::string_view email) {
  return engine::SystemCulture().MatchesWhole(matchEmailPattern, email) && VerifyEmailAddress(email);
}

bool VerifyEmailAddress(std::string_view address) {
  const std::vector<std::string> parts = Split(address, "@");
  if (parts.size() != 2) return false;
  const std::vector<std::string> labels = Split(parts[1], ".");
  if (labels.size() <= 1) return false;
  const std::string& last = labels.back();
  return !last.empty() && !last.ends_with('@') && !last.ends_with('.');
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  // With both end iterators given, texts of different length compare as unequal. The unsigned char
  // parameters matter because std::tolower is undefined for negative values other than EOF.
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](unsigned char x, unsigned char y) {
    return std::tolower(x) == std::tolower(y);
  });
}

engine::Vec2 ConvertToVector2(std::string_view coordinates) {
  const std::vector<std::string> parts = Split(coordinates, ",");
  if (parts.size() != 2) return {};
  const detail::CultureFormat& culture = detail::CurrentCulture();
  const std::optional<double> x = detail::ParseNumber(parts[0], culture);
  const std::optional<double> y = detail::ParseNumber(parts[1], culture);
  if (!x || !y) return {};
  return {static_cast<float>(*x), static_cast<float>(*y)};
}

// Keeps double precision, unlike ConvertToVector2, and throws std::invalid_argument for a part
// that is not a number; a wrong number of parts still gives the default result.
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
  if (!std::all_of(digits.begin(), digits.end(), [](char c) { return HexDigit(c) >= 0; })) return failed;
  // Channels of one digit (#RGB, #RGBA) repeat it: "f" is "ff".
  const size_t width = (digits.size() == 3 || digits.size() == 4) ? 1 : 2;
  // Only 3, 4, 6 or 8 digits get past this line; a lone "#" or five digits give the clear colour.
  if (digits.size() != 3 * width && digits.size() != 4 * width) return failed;
  // Alpha stays 1 when the text names only three channels.
  float channels[4] = {1.0F, 1.0F, 1.0F, 1.0F};
  for (size_t i = 0; i * width < digits.size(); ++i) {
    const int high = HexDigit(digits[i * width]);
    // Times 17 equals writing the digit twice: 8 gives 136, which is 0x88, and f gives 255.
    const int value = width == 1 ? high * 17 : high * 16 + HexDigit(digits[i * width + 1]);
    channels[i] = static_cast<float>(value) / 255.0F;
  }
  return {channels[0], channels[1], channels[2], channels[3]};
}

std::vector<std::shared_ptr<engine::Sprite>> SplitSprite(const engine::Sprite& sprite, int horizontalNumber,
                                                         int VerticalNumber) {
  // The cells are cut from the whole texture, without regard to sprite.rect, and share it. Both
  // counts must be non-zero, since they divide its size.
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
    // Starts a new row when another cell would not fit: a width of 100 cut in 3 gives cells of 33,
    // and at x = 66 the sum 66 + 66 = 132 exceeds 100.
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
  // The size is read before the move below, which leaves the texture parameter null.
  sprite->rect = {0.0F, 0.0F, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
  sprite->pivot = {0.0F, 0.0F};
  sprite->texture = std::move(texture);
  return sprite;
}

}  // namespace services::Extensions
