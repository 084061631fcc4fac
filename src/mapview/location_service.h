// Where the device is, and the switch that keeps the map centred on it. The position is exactly
// (0, 0) until the first fix arrives. A device with a receiver (the platform's location) brings
// each new fix in; on the desktop there is none: the fix is the emulated position the app takes
// from its configuration or its command line (none by default).
// Positions are single precision, x the longitude and y the latitude.
#pragma once

#include <optional>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/math.h"
#include "engine/platform.h"

namespace mapview {

class TileMap;

class LocationService : public engine::Behaviour {
 public:
  // The map that follows the device; set when the map view is built.
  TileMap* map = nullptr;

  [[nodiscard]] engine::Vec2 Position() const { return position_; }
  [[nodiscard]] bool HasFix() const { return hasFix_; }
  // A fix: the emulated position on the desktop, or what a device's receiver reports.
  void SetEmulatedPosition(engine::Vec2 position);

  // On: the map moves to the device now (once there is a fix) and on every new fix.
  void SetFollow(bool follow);

  // Raised after every new fix.
  engine::Event<> onPositionChanged;

  void Update() override;
  // A receiver's fixes come about once a second; the desktop has none.
  [[nodiscard]] double UpdateDueIn() const override;

 private:
  void MoveMapToDevice() const;

  engine::Vec2 position_;
  bool hasFix_ = false;
  bool follow_ = false;
  std::optional<engine::GeoFix> receiverFix_;
};

}  // namespace mapview
