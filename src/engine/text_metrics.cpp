/*
 * Splits a label's text into lines and measures them, with widths and heights supplied by a
 * TextMetrics. BreakLines cuts at newlines and hands each paragraph to the wrapping helper, which
 * appends to one shared list; MeasureText measures that list, or takes a shortcut for a single
 * line that fits. The shortcut must agree with the full path, so both drop a trailing carriage
 * return and treat a width of zero or less as no limit.
 */
#include "engine/text_metrics.h"

#include <algorithm>

#include "engine/utf8.h"

namespace engine {
namespace {

float Width(const TextMetrics& m, const Text& t, std::string_view s) {
  return m.LineWidth(t.Font(), t.Style(), t.FontSize(), s);
}

// Breaks one paragraph (no "\n") into lines no wider than maxWidth.
void WrapParagraph(const TextMetrics& m, const Text& t, std::string_view paragraph, float maxWidth,
                   std::vector<std::string>& lines) {
  // An empty paragraph still yields one empty line, so blank lines keep their height.
  if (maxWidth <= 0 || Width(m, t, paragraph) <= maxWidth) {
    lines.emplace_back(paragraph);
    return;
  }
  std::string line;
  size_t pos = 0;
  while (pos < paragraph.size()) {
    // The next word with the spaces before it.
    size_t end = pos;
    while (end < paragraph.size() && paragraph[end] == ' ') ++end;
    while (end < paragraph.size() && paragraph[end] != ' ') ++end;
    const std::string_view word = paragraph.substr(pos, end - pos);
    const std::string candidate = line + std::string(word);
    // An empty line takes the word even when it is too wide and leaves the cutting to the loop
    // below. At 10 units a character and a limit of 50, "ab cdef" would be 70 wide, so "ab" is
    // emitted and "cdef" starts the next line without its space.
    if (line.empty() || Width(m, t, candidate) <= maxWidth) {
      line = candidate;
    } else {
      lines.push_back(line);
      const size_t firstNonSpace = word.find_first_not_of(' ');
      line = std::string(word.substr(firstNonSpace == std::string_view::npos ? word.size() : firstNonSpace));
    }
    // A single word wider than the line is cut between code points.
    while (Width(m, t, line) > maxWidth && CodePointCount(line) > 1) {
      size_t cut = 0;
      size_t i = 0;
      while (i < line.size()) {
        const size_t next = i + utf8::DecodeAt(line, i).length;
        // The first code point is taken whatever its width, so each pass shortens the line. At 10
        // units each and a limit of 30, "abcdefg" gives "abc", "def" and a remaining "g", which
        // the next word may join.
        if (cut > 0 && Width(m, t, std::string_view(line).substr(0, next)) > maxWidth) break;
        cut = next;
        i = next;
      }
      if (cut >= line.size()) break;
      lines.push_back(line.substr(0, cut));
      line = line.substr(cut);
    }
    pos = end;
  }
  lines.push_back(line);
}

}  // namespace

float EstimatedTextMetrics::LineWidth(const std::string& /*font*/, FontStyle /*style*/, int size,
                                      std::string_view text) const {
  return static_cast<float>(CodePointCount(text)) * static_cast<float>(size) * 0.5F;
}

float EstimatedTextMetrics::LineHeight(const std::string& /*font*/, FontStyle /*style*/, int size) const {
  return static_cast<float>(size) * 1.2F;
}

int CodePointCount(std::string_view text) {
  int count = 0;
  // An ill-formed sequence counts as one and still advances at least a byte, so the loop ends on
  // bad input.
  for (size_t at = 0; at < text.size(); at += utf8::DecodeAt(text, at).length) ++count;
  return count;
}

std::vector<std::string> BreakLines(const TextMetrics& metrics, const Text& text, float maxWidth) {
  std::vector<std::string> lines;
  const std::string& s = text.GetText();
  size_t start = 0;
  while (true) {
    const size_t nl = s.find('\n', start);
    std::string_view paragraph = std::string_view(s).substr(start, nl == std::string::npos ? std::string::npos : nl - start);
    if (!paragraph.empty() && paragraph.back() == '\r') paragraph.remove_suffix(1);
    WrapParagraph(metrics, text, paragraph, text.Wrap() ? maxWidth : 0.0F, lines);
    if (nl == std::string::npos) break;
    // After a final newline start equals the size, which substr accepts: "a\n" gives "a" and an
    // empty line.
    start = nl + 1;
  }
  return lines;
}

namespace {

float LineHeightOf(const TextMetrics& metrics, const Text& text) {
  return metrics.LineHeight(text.Font(), text.Style(), text.FontSize()) * text.lineSpacing;
}

}  // namespace

float MeasureTextHeight(const TextMetrics& metrics, const Text& text, float maxWidth) {
  const std::string& s = text.GetText();
  if (s.empty()) return 0.0F;
  // One line that does not wrap is one line high, however wide: its width is not measured.
  if ((!text.Wrap() || maxWidth <= 0) && s.find('\n') == std::string::npos) return LineHeightOf(metrics, text);
  return MeasureText(metrics, text, maxWidth).y;
}

Vec2 MeasureText(const TextMetrics& metrics, const Text& text, float maxWidth) {
  const std::string& s = text.GetText();
  if (s.empty()) return {0, 0};
  const float lineHeight = LineHeightOf(metrics, text);
  // Most labels are one line that fits: measured as it is, without breaking it into copies.
  if (s.find('\n') == std::string::npos) {
    std::string_view line(s);
    if (line.back() == '\r') line.remove_suffix(1);
    const float width = Width(metrics, text, line);
    if (!text.Wrap() || maxWidth <= 0 || width <= maxWidth) return {width, lineHeight};
  }
  const auto lines = BreakLines(metrics, text, maxWidth);
  float width = 0;
  for (const auto& line : lines) width = std::max(width, Width(metrics, text, line));
  // Spacing counts for the last line too: three lines of size 20 under the estimate, with
  // lineSpacing 1, are 3 * 24 = 72 high.
  return {width, lineHeight * static_cast<float>(lines.size())};
}

}  // namespace engine
