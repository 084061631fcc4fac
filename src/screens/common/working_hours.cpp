/*
 * Turns one working-hours text into shown and hidden rows: the text is split into shifts, and each
 * row is then filled or switched off.
 */
#include "screens/common/working_hours.h"

#include <algorithm>

#include "screens/common/opening_hours.h"

namespace screens {

void WorkingHours::RequireLinks(engine::LinkCheck& check) const {
  check.Require("workingHours", workingHours);
  for (const Shifts& row : shift) {
    check.Require("shift.row", row.row)
        .Require("shift.openHours", row.openHours)
        .Require("shift.clouseHours", row.clouseHours);
  }
}

void WorkingHours::Init(const std::string& _workingHours) {
  const auto shifts = hours::SplitShifts(_workingHours);
  if (!shifts) {
    workingHours->SetActive(false);
    return;
  }
  workingHours->SetActive(true);
  // With two shifts and three rows this is 2: rows 0 and 1 are filled and row 2 is hidden.
  const std::size_t shown = std::min(shifts->size(), shift.size());
  for (std::size_t i = 0; i < shift.size(); ++i) {
    const Shifts& row = shift[i];
    row.row->SetActive(i < shown);
    if (i >= shown) continue;
    row.openHours->SetText((*shifts)[i].open);
    row.clouseHours->SetText((*shifts)[i].close);
  }
  // RequireLinks does not check the line, so a block may be built without it.
  if (shiftLine != nullptr) shiftLine->SetActive(shifts->size() >= 2);
}

}  // namespace screens
