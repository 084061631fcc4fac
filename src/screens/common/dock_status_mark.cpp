/*
 * Builds the mark once in AddDockStatusMark, then sets its fading and word for each dock given to
 * Show.
 */
#include "screens/common/dock_status_mark.h"

#include "engine/node.h"
#include "screens/common/screen_look.h"
#include "screens/common/sourced_text.h"

namespace screens {

void DockStatusMark::Show(const catalogue::API::Docks& dock) {
  // Alpha, text and visibility are set in both cases, so an element reused for a dock in use loses
  // its earlier mark.
  const bool outOfUse = dock.OutOfUse();
  // Still a button: the page says what became of the dock.
  if (group != nullptr) group->alpha = outOfUse ? kOutOfUseAlpha : 1.0F;
  if (label != nullptr) {
    label->SetText(outOfUse ? sourced::StatusWord(dock.status->value) : "");
    label->GetNode().SetActive(outOfUse);
  }
}

DockStatusMark& AddDockStatusMark(engine::Node& element, engine::Node& labelParent, const skin::UIData& skin,
                                  skin::FontSizes size, skin::ColorSheet color) {
  auto& mark = element.AddComponent<DockStatusMark>();
  mark.group = &element.AddComponent<engine::CanvasGroup>();
  engine::Node& word = labelParent.CreateChild("DockStatus");
  // The label may lie inside the faded element; without this it would take on the 0.45 alpha too.
  word.AddComponent<engine::CanvasGroup>().ignoreParentGroups = true;
  mark.label = &look::Label(word, skin, skin::FontSheet::RobotoBold, size, color);
  word.SetActive(false);
  return mark;
}

}  // namespace screens
