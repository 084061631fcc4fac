// The reader's text size: a percentage of the skin's own font sizes, from 100 to 200 in steps of
// 25, that every skinned label takes (skin/ui_data_link.h). The reader picks it on the settings
// screen and it is stored with the other settings; until then it is the platform's: in the browser
// what its font-size preferences ask for (engine/web sets engine::Runtime::TextScale at start), 100
// natively, where no system setting reaches the app.
#pragma once

#include "engine/platform.h"

namespace engine {
class Runtime;
class Node;
}  // namespace engine

namespace skin {

inline constexpr int kTextSizeMin = 100;
inline constexpr int kTextSizeMax = 200;
inline constexpr int kTextSizeStep = 25;
// The stored setting, in percent.
inline constexpr const char* kTextSizeKey = "TextSize";

// A scale as a size of the range: the nearest step up, so a preference is never rounded smaller.
[[nodiscard]] int TextSizeOf(float scale);

class TextSize {
 public:
  // Takes the stored size, or else the runtime's, and applies it.
  TextSize(engine::Runtime& runtime, engine::ISettingsStore* settings);

  [[nodiscard]] int Percent() const { return percent_; }
  // Kept inside the range, stored, and every label in the scene resized at once.
  void Set(int percent);
  // One step larger (+1) or smaller (-1).
  void Step(int direction) { Set(percent_ + direction * kTextSizeStep); }

 private:
  void Apply();

  engine::Runtime& runtime_;
  engine::ISettingsStore* settings_;
  int percent_ = kTextSizeMin;
};

// Resizes every skinned label under the node, shown or not, for the runtime's text scale.
void ApplyTextScale(engine::Node& root);
// Lets no skinned label under the node, now or added later, grow more than the cap (a lower cap
// further down holds for its labels): for boxes of a fixed size, which the text would outgrow.
void CapTextScale(engine::Node& node, float cap);

}  // namespace skin
