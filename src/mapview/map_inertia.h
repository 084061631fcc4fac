// The glide of the map after the user lets go of it, and the notification that the map has come
// to rest. The tile map reports the user's touches: Hold when the first finger goes down, Track for
// every move the user makes, Release when the last finger lifts. After a release the map keeps
// the speed of the last tenth of a second and slows down; once the speed has died out,
// onMapStopped is raised, once. Nothing is raised while a finger is down, nor after a touch that
// did not move the map.
#pragma once

#include <deque>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/math.h"

namespace mapview {

class TileMap;

class MapInertia : public engine::Behaviour {
 public:
  // The map that glides; set when the map view is built.
  TileMap* map = nullptr;
  // The share of the speed kept after one second of glide.
  float decelerationRate = 0.05F;
  // Below this speed, in view units per second, the glide is over.
  float stopSpeed = 20.0F;
  // How far back the speed at release is measured, in seconds.
  float velocityWindow = 0.1F;

  engine::Event<> onMapStopped;

  void Hold();
  // A move by the user, in view units; a zero delta still counts as moving the map (a pinch).
  void Track(engine::Vec2 delta);
  void Release();

  [[nodiscard]] bool IsGliding() const { return gliding_; }
  [[nodiscard]] engine::Vec2 Velocity() const { return velocity_; }

 protected:
  void Update() override;
  [[nodiscard]] double UpdateDueIn() const override { return held_ || !gliding_ ? engine::kNever : 0.0; }
  void OnDisable() override;

 private:
  struct Sample {
    double time;
    double frameTime;
    engine::Vec2 delta;
  };
  void DropOldSamples(double now);
  void Stop();

  std::deque<Sample> samples_;
  engine::Vec2 velocity_;
  bool held_ = false;
  bool moved_ = false;
  bool gliding_ = false;
};

}  // namespace mapview
