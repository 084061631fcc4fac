/*
 * Turns a label into positioned lines and remembers the result for each label. LayOutText breaks
 * the text, measures the lines and aligns them; CaretPosition then reads the last line of such a
 * layout. TextLayoutCache::Get lays a label out again only when one of the inputs stored in its
 * entry differs, and stamps the entry with the frame counter that EndFrame advances and uses to
 * find old entries.
 */
#include "engine/sdl/frontend/text_layout.h"

namespace engine::sdl {
namespace {

constexpr std::uint64_t kKeepFrames = 180;  // about three seconds at 60 frames per second
constexpr std::uint64_t kSweepEvery = 60;

}  // namespace

TextLayout LayOutText(const TextMetrics& metrics, const Text& text, Vec2 size) {
  TextLayout layout;
  // Set before the early return, because CaretPosition needs the line height of an empty label
  // too.
  layout.lineHeight = metrics.LineHeight(text.Font(), text.Style(), text.FontSize()) * text.lineSpacing;
  if (text.GetText().empty()) return layout;
  const auto lines = BreakLines(metrics, text, size.x);
  const Vec2 align = AnchorFraction(text.alignment);
  const float blockHeight = layout.lineHeight * static_cast<float>(lines.size());
  // With align.y 0.5, a height of 100 and three lines of 20, the first line starts at (100 - 60) *
  // 0.5 = 20.
  float y = (size.y - blockHeight) * align.y;
  for (const auto& line : lines) {
    const float width = metrics.LineWidth(text.Font(), text.Style(), text.FontSize(), line);
    layout.lines.push_back({line, {(size.x - width) * align.x, y}, width});
    y += layout.lineHeight;
  }
  return layout;
}

Vec2 CaretPosition(const TextLayout& layout, const Text& text, Vec2 size) {
  if (!layout.lines.empty()) {
    const TextLine& last = layout.lines.back();
    return {last.position.x + last.width, last.position.y};
  }
  const Vec2 align = AnchorFraction(text.alignment);
  return {size.x * align.x, (size.y - layout.lineHeight) * align.y};
}

const TextLayout& TextLayoutCache::Get(const TextMetrics& metrics, const Text& text, Vec2 size, float scale) {
  // Keyed by address: a new label at a reused address finds the old entry, and the comparison of
  // contents decides whether it still fits.
  Entry& e = entries_[&text];
  e.lastUsed = frame_;
  const bool same = e.scale == scale && e.size == size && e.fontSize == text.FontSize() && e.style == text.Style() &&
                    e.wrap == text.Wrap() && e.alignment == text.alignment && e.lineSpacing == text.lineSpacing &&
                    e.text == text.GetText() && e.font == text.Font();
  if (!same) {
    e.text = text.GetText();
    e.font = text.Font();
    e.fontSize = text.FontSize();
    e.style = text.Style();
    e.wrap = text.Wrap();
    e.alignment = text.alignment;
    e.lineSpacing = text.lineSpacing;
    e.size = size;
    e.scale = scale;
    e.layout = LayOutText(metrics, text, size);
  }
  // The reference stays valid while other labels are added, until EndFrame erases the entry.
  return e.layout;
}

void TextLayoutCache::EndFrame() {
  if (++frame_ % kSweepEvery != 0) return;
  std::erase_if(entries_, [this](const auto& item) { return frame_ - item.second.lastUsed > kKeepFrames; });
}

}  // namespace engine::sdl
