/*
 * Turns an hours text such as "09:00-12:30/14:00-18:00" into rows: slashes part the shifts, dashes
 * part opening from closing.
 */
#include "screens/dock_detail/working_hours.h"

#include <algorithm>

#include "engine/errors.h"
#include "services/extensions.h"

namespace screens {
namespace {

constexpr const char* kNotDefined = "ND";
constexpr std::string_view kEnDash = "\u2013";

std::string DashesAsHyphens(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    // The en dash takes several bytes, so it is matched as a whole; near the end substr returns
    // fewer bytes and the match just fails.
    if (text.substr(at, kEnDash.size()) == kEnDash) {
      out += '-';
      at += kEnDash.size();
    } else {
      out += text[at++];
    }
  }
  return out;
}

}  // namespace

void WorkingHours::Init(const std::string& _workingHours) {
  if (workingHours == nullptr) throw engine::MissingReferenceError("WorkingHours has no block");
  if (_workingHours == kNotDefined) {
    workingHours->SetActive(false);
    return;
  }
  workingHours->SetActive(true);
  const std::vector<std::string> shifts = Extensions::Split(_workingHours, "/");
  // Shifts beyond the authored rows are not shown, and rows beyond the shifts are hidden.
  const std::size_t shown = std::min(shifts.size(), shift.size());
  for (std::size_t i = 0; i < shift.size(); ++i) {
    const Shifts& row = shift[i];
    row.row->SetActive(i < shown);
    if (i >= shown) continue;
    const std::vector<std::string> times = Extensions::Split(DashesAsHyphens(shifts[i]), "-");
    row.openHours->SetText(times.front());
    // A shift without a dash fills the opening time and leaves the closing one blank.
    row.clouseHours->SetText(times.size() > 1 ? times[1] : std::string());
  }
  if (shiftLine != nullptr) shiftLine->SetActive(shifts.size() >= 2);
}

}  // namespace screens
