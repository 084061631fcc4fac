// Measuring text for layout. The SDL front end installs metrics from the real fonts; without it an
// estimate from the font size is used, so headless logic still lays out sensibly.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/math.h"
#include "engine/widgets.h"

namespace engine {

class TextMetrics {
 public:
  virtual ~TextMetrics() = default;
  // Width of one line of UTF-8 text, without line breaks.
  [[nodiscard]] virtual float LineWidth(const std::string& font, FontStyle style, int size,
                                        std::string_view text) const = 0;
  [[nodiscard]] virtual float LineHeight(const std::string& font, FontStyle style, int size) const = 0;
};

// Every code point half the font size wide; lines 1.2 sizes high.
class EstimatedTextMetrics : public TextMetrics {
 public:
  [[nodiscard]] float LineWidth(const std::string& font, FontStyle style, int size,
                                std::string_view text) const override;
  [[nodiscard]] float LineHeight(const std::string& font, FontStyle style, int size) const override;
};

// The lines a label shows: split at "\n", and with wrap at word boundaries to fit maxWidth (a word
// longer than the width is broken between code points). maxWidth <= 0 means no wrapping.
std::vector<std::string> BreakLines(const TextMetrics& metrics, const Text& text, float maxWidth);
// The size of those lines.
Vec2 MeasureText(const TextMetrics& metrics, const Text& text, float maxWidth);
// Their height alone (what a layout asks along the vertical axis).
float MeasureTextHeight(const TextMetrics& metrics, const Text& text, float maxWidth);
// Number of code points in UTF-8 text.
int CodePointCount(std::string_view text);

}  // namespace engine
