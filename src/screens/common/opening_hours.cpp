/*
 * Turns a text of working hours into an open or closed message and keeps the labels that show it
 * current. The text passes from SplitShifts through StatusAt to StatusText. A single MinuteTick on
 * the runtime's root node caches the region's minute and lists the enabled labels; when its Update
 * finds that the minute has changed, they redraw through Follow. Labels join on enabling and leave
 * on disabling or destruction, and either side's destructor clears the link between the two.
 */
#include "screens/common/opening_hours.h"

#include <charconv>

#include <fmt/format.h>

#include "catalogue/zone_time.h"
#include "engine/node.h"
#include "engine/runtime.h"
#include "localisation/translate.h"
#include "screens/common/shared_texts.h"
#include "services/extensions.h"

namespace screens::hours {
namespace {

constexpr std::string_view kEnDash = "\u2013";
constexpr int kMinutesPerDay = 24 * 60;

std::string DashesAsHyphens(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    if (text.substr(at, kEnDash.size()) == kEnDash) {
      out += '-';
      at += kEnDash.size();
    } else {
      out += text[at++];
    }
  }
  return out;
}

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

// "9:05" or "09:05" to minutes since midnight; "24:00" is the midnight that ends the day.
std::optional<int> Minutes(std::string_view time) {
  time = Trimmed(time);
  const std::size_t colon = time.find(':');
  // Demands one or two characters, a colon and exactly two more: "9:05" has its colon at 1 and
  // size 4, while "9:5" is refused.
  if (colon == std::string_view::npos || colon == 0 || colon > 2 || time.size() != colon + 3) return std::nullopt;
  int hours = 0;
  int minutes = 0;
  const char* end = time.data() + colon;
  if (std::from_chars(time.data(), end, hours).ptr != end) return std::nullopt;
  if (std::from_chars(end + 1, time.data() + time.size(), minutes).ptr != time.data() + time.size())
    return std::nullopt;
  // from_chars accepts a minus sign, so "1:-5" gets this far and is refused here.
  if (minutes < 0 || minutes > 59 || hours < 0 || hours > 24 || (hours == 24 && minutes != 0)) return std::nullopt;
  return hours * 60 + minutes;
}

}  // namespace

// "09:00-12:00/14:00-18:00" gives two shifts. The times are not checked here: a shift without a
// dash gets an empty closing time, which StatusAt then skips.
std::optional<std::vector<ShiftText>> SplitShifts(const std::string& workingHours) {
  if (IsNotDefined(workingHours)) return std::nullopt;
  std::vector<ShiftText> shifts;
  for (const std::string& shift : services::Extensions::Split(workingHours, "/")) {
    const std::vector<std::string> times = services::Extensions::Split(DashesAsHyphens(shift), "-");
    shifts.push_back({times.front(), times.size() > 1 ? times[1] : std::string()});
  }
  return shifts;
}

// The first shift that contains the minute decides; otherwise the shift with the shortest wait
// gives the next opening. For "09:00-12:00/14:00-18:00" at 13:00 (780) the waits are (540 - 780 +
// 1440) % 1440 = 1200 and 60, so the result is closed, opening at 840, which is 14:00.
Status StatusAt(const std::string& workingHours, int minuteOfDay) {
  const auto shifts = SplitShifts(workingHours);
  if (!shifts) return {};
  bool readable = false;
  // Longer than any real wait, which is at most 1439, so the first readable shift is always taken.
  int wait = kMinutesPerDay + 1;
  int nextOpening = 0;
  for (const ShiftText& shift : *shifts) {
    const std::optional<int> open = Minutes(shift.open);
    const std::optional<int> close = Minutes(shift.close);
    if (!open || !close || *open == kMinutesPerDay) continue;
    readable = true;
    // 22:00-02:00 is 1320 to 120, so 01:00 (60) counts as open. Equal times count as open all day.
    // A closing time of 24:00 is 1440 and stays an ordinary shift.
    const bool overnight = *close <= *open;
    const bool isOpen =
        overnight ? (minuteOfDay >= *open || minuteOfDay < *close) : (minuteOfDay >= *open && minuteOfDay < *close);
    if (isOpen) return {Status::State::Open, 0};
    const int untilOpening = (*open - minuteOfDay + kMinutesPerDay) % kMinutesPerDay;
    if (untilOpening < wait) {
      wait = untilOpening;
      nextOpening = *open;
    }
  }
  if (!readable) return {};
  return {Status::State::Closed, nextOpening};
}

std::string StatusText(const Status& status) {
  switch (status.state) {
    case Status::State::Open:
      return localisation::Translate::This("DOCK_OPEN_NOW");
    case Status::State::Closed:
      return localisation::Translate::This("DOCK_CLOSED_OPENS",
                                           {fmt::format("{:02}:{:02}", status.opensAt / 60, status.opensAt % 60)});
    case Status::State::Unknown:
      break;
  }
  return {};
}

OpenNowLabel::~OpenNowLabel() {
  if (tick_ != nullptr) tick_->Leave(*this);
}

void OpenNowLabel::Show(const std::string& workingHours) {
  workingHours_ = workingHours;
  shown_ = true;
  // Forgets the minute drawn last; otherwise Follow would return early and keep the old hours on
  // show until the minute turns.
  shownMinute_.reset();
  Follow(MinuteTick::Of(GetRuntime()));
}

void OpenNowLabel::OnEnable() {
  MinuteTick& tick = MinuteTick::Of(GetRuntime());
  tick.Join(*this);
  // Hidden while the minute turned: it shows the new one from its first frame.
  if (shown_) Follow(tick);
}

void OpenNowLabel::OnDisable() {
  if (tick_ != nullptr) tick_->Leave(*this);
}

void OpenNowLabel::Follow(MinuteTick& tick) {
  const std::int64_t minute = tick.Minute();
  if (minute == shownMinute_) return;
  shownMinute_ = minute;
  if (label == nullptr) return;
  // A negative minute means that there is no clock; the text is then empty and the label or its
  // badge is hidden.
  const std::string text = minute < 0 ? std::string() : StatusText(StatusAt(workingHours_, tick.MinuteOfDay()));
  label->SetText(text);
  (badge != nullptr ? *badge : label->GetNode()).SetActive(!text.empty());
}

MinuteTick::~MinuteTick() {
  // Labels may outlive the tick; with the link cleared, their destructors do not call into it.
  for (OpenNowLabel* label : labels_) {
    label->tick_ = nullptr;
    label->tickSlot_ = -1;
  }
}

MinuteTick& MinuteTick::Of(engine::Runtime& runtime) {
  engine::Node& root = runtime.Root();
  if (auto* tick = root.GetComponent<MinuteTick>()) return *tick;
  return root.AddComponent<MinuteTick>();
}

// tickSlot_ is the label's index in labels_ and must stay so, because Leave finds the entry by it.
// Joining again changes nothing.
void MinuteTick::Join(OpenNowLabel& label) {
  if (label.tick_ == this) return;
  if (label.tick_ != nullptr) label.tick_->Leave(label);
  label.tick_ = this;
  label.tickSlot_ = static_cast<int>(labels_.size());
  labels_.push_back(&label);
}

void MinuteTick::Leave(OpenNowLabel& label) {
  if (label.tick_ != this) return;
  // The last label takes the leaving one's slot: leaving costs the same in a list of any length.
  const auto slot = static_cast<std::size_t>(label.tickSlot_);
  // With A, B, C and B leaving, C moves to slot 1 and the list becomes A, C. If the last label
  // leaves it is copied onto itself, so its own slot may be reset only after this.
  labels_[slot] = labels_.back();
  labels_[slot]->tickSlot_ = static_cast<int>(slot);
  labels_.pop_back();
  label.tick_ = nullptr;
  label.tickSlot_ = -1;
}

void MinuteTick::Read() {
  const engine::IWallClock* clock = GetRuntime().GetPlatform().clock;
  const std::int64_t minute = clock != nullptr ? clock->UnixSeconds() / 60 : -1;
  if (minute_ == minute) return;
  minute_ = minute;
  // The time zone conversion runs once per new minute, not at each question.
  minuteOfDay_ = minute < 0 ? 0 : catalogue::culture::MinuteOfDay(minute * 60, kRegionTimeZone);
}

std::int64_t MinuteTick::Minute() {
  Read();
  // Read leaves minute_ filled in every case, with -1 when there is no clock.
  return *minute_;
}

int MinuteTick::MinuteOfDay() {
  Read();
  return minuteOfDay_;
}

double MinuteTick::UpdateDueIn() const {
  const engine::IWallClock* clock = GetRuntime().GetPlatform().clock;
  if (clock == nullptr || labels_.empty()) return engine::kNever;
  // Seconds to the next full minute: at 37 past it is 23, and on the minute itself 60, so never 0.
  return static_cast<double>(60 - clock->UnixSeconds() % 60);
}

void MinuteTick::Update() {
  if (labels_.empty()) return;
  const std::optional<std::int64_t> before = minute_;
  if (Minute() == before) return;
  // A label's drawing may hide or show rows, which joins or leaves labels: a copy is drawn.
  const std::vector<OpenNowLabel*> labels = labels_;
  for (OpenNowLabel* label : labels) {
    if (label->tick_ == this) label->Follow(*this);
  }
}

}  // namespace screens::hours
