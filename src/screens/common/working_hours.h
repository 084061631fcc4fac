// WorkingHours: the working-hours block of the dock detail screen and of the place rows. Its text
// is a list of shifts separated by "/", each an opening and a closing time joined by "-" or an en
// dash ("09:00–12:30/14:00–18:00"); every piece is shown as written, surrounding spaces included.
// "ND" means no working hours and hides the whole block. Shift i goes to row i; rows without a
// shift are hidden, and shifts beyond the last row are left out. The separator between the first
// two rows shows only when there are two shifts or more.
#pragma once

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/links.h"
#include "engine/node.h"
#include "engine/widgets.h"

namespace screens {

class WorkingHours : public engine::Behaviour {
 public:
  // One row of the block.
  struct Shifts {
    engine::Node* row = nullptr;
    engine::Text* openHours = nullptr;
    engine::Text* clouseHours = nullptr;
  };

  // --- Authored values ------------------------------------------------------------------------------
  // The whole block.
  engine::Node* workingHours = nullptr;
  // Between the first and the second shift.
  engine::Node* shiftLine = nullptr;
  std::vector<Shifts> shift;
  // The block and every row's three widgets, checked when the block is built.
  void RequireLinks(engine::LinkCheck& check) const;

  void Init(const std::string& _workingHours);
};

}  // namespace screens
