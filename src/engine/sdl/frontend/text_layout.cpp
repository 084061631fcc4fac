#include "engine/sdl/frontend/text_layout.h"

namespace engine::sdl {
namespace {

// 0 left / top, 0.5 centre / middle, 1 right / bottom.
Vec2 AlignmentFactors(TextAnchor anchor) {
  const int index = static_cast<int>(anchor);
  return {static_cast<float>(index % 3) * 0.5F, static_cast<float>(index / 3) * 0.5F};
}

}  // namespace

TextLayout LayOutText(const TextMetrics& metrics, const Text& text, Vec2 size) {
  TextLayout layout;
  layout.lineHeight = metrics.LineHeight(text.Font(), text.Style(), text.FontSize()) * text.lineSpacing;
  if (text.GetText().empty()) return layout;
  const auto lines = BreakLines(metrics, text, size.x);
  const Vec2 align = AlignmentFactors(text.alignment);
  const float blockHeight = layout.lineHeight * static_cast<float>(lines.size());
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
  const Vec2 align = AlignmentFactors(text.alignment);
  return {size.x * align.x, (size.y - layout.lineHeight) * align.y};
}

}  // namespace engine::sdl
