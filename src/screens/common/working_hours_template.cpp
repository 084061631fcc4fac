/*
 * Builds the working-hours block under a parent node: a caption, the shift rows and a hairline,
 * with a component on the block that holds pointers to them. The times start empty and are left
 * for WorkingHours::Init. Children are made in the order they are to appear, because the block
 * stacks them vertically.
 */
#include "screens/common/working_hours_template.h"

#include <string>

#include "engine/accessible.h"
#include "engine/layout.h"
#include "engine/links.h"
#include "localisation/translate.h"
#include "screens/common/screen_look.h"

namespace screens {

using skin::ColorSheet;
using skin::FontSheet;
using skin::FontSizes;
using skin::UIData;

namespace {

constexpr float kRowHeight = 56.0F;

engine::Text& Time(engine::Node& row, const UIData& skin, const std::string& name) {
  engine::Node& node = row.CreateChild(name);
  return look::Label(node, skin, FontSheet::RobotoMedium, FontSizes::Text40, ColorSheet::Blue);
}

WorkingHours::Shifts ShiftRow(engine::Node& block, const UIData& skin, int index) {
  engine::Node& row = block.CreateChild("Shift" + std::to_string(index));
  auto& layout = row.AddComponent<engine::HorizontalLayoutGroup>();
  layout.spacing = 18.0F;
  layout.childAlignment = engine::TextAnchor::MiddleLeft;
  // Taller when the reader's text is.
  row.AddComponent<engine::LayoutElement>().minHeight = kRowHeight;
  WorkingHours::Shifts shift;
  shift.row = &row;
  shift.openHours = &Time(row, skin, "OpenHours");
  engine::Node& dash = row.CreateChild("Dash");
  look::Label(dash, skin, FontSheet::RobotoLight, FontSizes::Text40, ColorSheet::Gray).SetText("\u2013");
  shift.clouseHours = &Time(row, skin, "ClouseHours");
  // A screen reader hears the span as one phrase ("08:00 to 12:00"), not its three labels.
  auto& spoken = engine::Describe(row);
  spoken.role = engine::AccessibleRole::Text;
  // The phrase is put together when it is asked for, so it follows later changes to the two
  // labels. The captured pointers lead to children of this same row.
  spoken.describe = [open = shift.openHours, close = shift.clouseHours] {
    return localisation::Translate::This("ACCESS_HOURS_SPAN", {open->GetText(), close->GetText()});
  };
  // This has to come after the three labels are made: one added later would be read out beside the
  // phrase.
  for (const auto& label : row.Children()) engine::Describe(*label).hidden = true;
  return shift;
}

}  // namespace

WorkingHours& AddWorkingHours(engine::Node& parent, const UIData& skin) {
  engine::Node& block = parent.CreateChild("WorkingHours");
  auto& stack = block.AddComponent<engine::VerticalLayoutGroup>();
  stack.spacing = 8.0F;
  stack.childForceExpandWidth = true;

  engine::Node& caption = block.CreateChild("WorkingHoursTitle");
  look::KeyLabel(caption, skin, "WORKING_HOURS_TITLE", FontSheet::RobotoMedium, FontSizes::Text30, ColorSheet::Gray);

  auto& hours = block.AddComponent<WorkingHours>();
  hours.workingHours = &block;
  for (int i = 0; i < kShiftRows; ++i) {
    hours.shift.push_back(ShiftRow(block, skin, i));
    // Only the first pass goes on from here, which puts the hairline after row 0 and before row 1
    // in the stack.
    if (i != 0) continue;
    engine::Node& line = block.CreateChild("ShiftLine");
    line.AddComponent<engine::LayoutElement>().preferredHeight = 2.0F;
    look::Picture(line, skin, skin::SpriteSheet::Default, ColorSheet::Gray).raycastTarget = false;
    hours.shiftLine = &line;
  }
  engine::VerifyLinks(hours, "The working hours under " + parent.Name());
  return hours;
}

}  // namespace screens
