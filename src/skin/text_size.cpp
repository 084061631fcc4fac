#include "skin/text_size.h"

#include <algorithm>
#include <cmath>

#include "engine/node.h"
#include "engine/runtime.h"
#include "skin/ui_data_link.h"

namespace skin {

int TextSizeOf(float scale) {
  // A hair under a step still counts as that step: 1.2499 from a division is 125.
  const float steps = std::ceil((scale * 100.0F - kTextSizeMin) / kTextSizeStep - 0.01F);
  return std::clamp(kTextSizeMin + static_cast<int>(steps) * kTextSizeStep, kTextSizeMin, kTextSizeMax);
}

TextSize::TextSize(engine::Runtime& runtime, engine::ISettingsStore* settings)
    : runtime_(runtime), settings_(settings) {
  const auto stored = settings_ != nullptr ? settings_->GetInt(kTextSizeKey) : std::nullopt;
  percent_ = stored ? std::clamp(*stored, kTextSizeMin, kTextSizeMax) : TextSizeOf(runtime_.TextScale());
  Apply();
}

void TextSize::Set(int percent) {
  percent_ = std::clamp(percent, kTextSizeMin, kTextSizeMax);
  if (settings_ != nullptr) settings_->SetInt(kTextSizeKey, percent_);
  Apply();
}

void TextSize::Apply() {
  runtime_.SetTextScale(static_cast<float>(percent_) / 100.0F);
  ApplyTextScale(runtime_.Root());
}

void ApplyTextScale(engine::Node& root) {
  for (const auto& component : root.Components()) {
    if (auto* link = dynamic_cast<UIDataLink*>(component.get())) link->ApplyTextScale();
  }
  for (const auto& child : root.Children()) ApplyTextScale(*child);
}

void CapTextScale(engine::Node& node, float cap) {
  auto* limit = node.GetComponent<TextScaleCap>();
  if (limit == nullptr) limit = &node.AddComponent<TextScaleCap>();
  // A cap holds text back from growing; it never shrinks it below the sheet's size.
  limit->cap = std::max(cap, 1.0F);
  ApplyTextScale(node);
}

}  // namespace skin
