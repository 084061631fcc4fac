// Where the lines of a label go inside its rectangle: the lines come from engine::BreakLines with
// the label's own width, so what the layout measured is what is drawn. The caret of a focused input
// field is placed from the same lines.
#pragma once

#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/text_metrics.h"
#include "engine/widgets.h"

namespace engine::sdl {

struct TextLine {
  std::string text;
  Vec2 position;  // top-left corner, in the node's own units (0..width, 0..height)
  float width = 0.0F;
};

struct TextLayout {
  std::vector<TextLine> lines;
  float lineHeight = 0.0F;  // advance from one line to the next
};

// Lays the label out in a rectangle of the given size.
TextLayout LayOutText(const TextMetrics& metrics, const Text& text, Vec2 size);

// Top of the caret after the last character (at the aligned start of an empty label).
Vec2 CaretPosition(const TextLayout& layout, const Text& text, Vec2 size);

}  // namespace engine::sdl
