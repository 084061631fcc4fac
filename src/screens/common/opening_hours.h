// Whether a dock is open now, from its working-hours text: shifts separated by "/", each an
// opening and a closing time ("HH:MM") joined by "-" or an en dash, "09:00–12:30/14:00–18:00", the
// same every day; "ND" means the hours are not known. A shift whose closing time is not after its
// opening time runs past midnight ("20:00–02:00"; "24:00" also closes at midnight). Times are the
// region's local time (Madeira), not the device's zone.
//
// OpenNowLabel shows "Open now", "Closed · opens 13:00", or nothing (hours unknown or not
// readable), and draws again whenever the wall clock enters a new minute while it is shown. The
// labels that show follow one MinuteTick on the scene's root: a list of thousands of rows costs a
// frame one check of the clock, and the region's time of day is worked out once a minute for all.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/widgets.h"

namespace screens::hours {

inline constexpr const char* kRegionTimeZone = "Atlantic/Madeira";

// One shift as written: the pieces before and after its first dash, spaces included.
struct ShiftText {
  std::string open;
  std::string close;
};

// The shifts of a text that is not "ND", in order (empty pieces kept); none for "ND".
[[nodiscard]] std::optional<std::vector<ShiftText>> SplitShifts(const std::string& workingHours);

struct Status {
  enum class State { Unknown, Open, Closed };
  State state = State::Unknown;
  // While closed: the next opening, in minutes since midnight.
  int opensAt = 0;
};

[[nodiscard]] Status StatusAt(const std::string& workingHours, int minuteOfDay);
// The status in the current language; empty when unknown.
[[nodiscard]] std::string StatusText(const Status& status);

class MinuteTick;

class OpenNowLabel : public engine::Behaviour {
 public:
  ~OpenNowLabel() override;
  engine::Text* label = nullptr;
  // Shown only while there is a status to show: the label's node, or a badge around it. Never the
  // behaviour's own node, which must stay active to follow the clock.
  engine::Node* badge = nullptr;

  // Shows the status of these hours now, and keeps it current.
  void Show(const std::string& workingHours);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class MinuteTick;
  // Draws the status at the tick's minute unless it shows it already.
  void Follow(MinuteTick& tick);

  std::string workingHours_;
  bool shown_ = false;  // Show was called
  std::optional<std::int64_t> shownMinute_;
  MinuteTick* tick_ = nullptr;
  int tickSlot_ = -1;  // in the tick's labels, while it follows the tick
};

// The wall clock's minute for the labels that show: one behaviour on the scene's root, made by the
// first label that shows, whose only work is at the turn of a minute.
class MinuteTick : public engine::Behaviour {
 public:
  ~MinuteTick() override;
  [[nodiscard]] static MinuteTick& Of(engine::Runtime& runtime);

  // The minute since the epoch now, -1 without a clock, and its minute of the day in the region.
  [[nodiscard]] std::int64_t Minute();
  [[nodiscard]] int MinuteOfDay();

  void Update() override;
  // Nothing to do until the next minute, or ever while no label shows.
  [[nodiscard]] double UpdateDueIn() const override;

 private:
  friend class OpenNowLabel;
  void Join(OpenNowLabel& label);
  void Leave(OpenNowLabel& label);
  // Works the region's time of day out again when the clock entered another minute.
  void Read();

  std::vector<OpenNowLabel*> labels_;
  std::optional<std::int64_t> minute_;
  int minuteOfDay_ = 0;
};

}  // namespace screens::hours
