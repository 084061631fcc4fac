// Where the lines of a label go inside its rectangle: the lines come from engine::BreakLines with
// the label's own width, so what the layout measured is what is drawn. The caret of a focused input
// field is placed from the same lines.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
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

// The layouts of the labels drawn, each kept while its label, its rectangle and the fonts' scale
// stay the same, so a frame that changes nothing measures no text.
class TextLayoutCache {
 public:
  const TextLayout& Get(const TextMetrics& metrics, const Text& text, Vec2 size, float scale);
  // Ends a frame; layouts of labels not drawn for a while are dropped.
  void EndFrame();

 private:
  struct Entry {
    std::string text;
    std::string font;
    int fontSize = 0;
    FontStyle style = FontStyle::Normal;
    bool wrap = false;
    TextAnchor alignment = TextAnchor::UpperLeft;
    float lineSpacing = 0.0F;
    Vec2 size;
    float scale = 0.0F;
    TextLayout layout;
    std::uint64_t lastUsed = 0;
  };
  std::unordered_map<const Text*, Entry> entries_;
  std::uint64_t frame_ = 0;
};

}  // namespace engine::sdl
