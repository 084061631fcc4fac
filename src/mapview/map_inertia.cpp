#include "mapview/map_inertia.h"

#include <cmath>

#include "engine/runtime.h"
#include "mapview/tile_map.h"

namespace mapview {

void MapInertia::Hold() {
  held_ = true;
  gliding_ = false;
  velocity_ = {};
  samples_.clear();
}

void MapInertia::Track(engine::Vec2 delta) {
  const engine::Runtime& runtime = GetRuntime();
  moved_ = true;
  samples_.push_back({runtime.Time(), runtime.DeltaTime(), delta});
  DropOldSamples(runtime.Time());
}

void MapInertia::Release() {
  held_ = false;
  if (!moved_) return;
  const double now = GetRuntime().Time();
  DropOldSamples(now);
  velocity_ = {};
  // With reduced motion the map stays where the finger let go, and is stopped on the next frame.
  if (!samples_.empty() && !GetRuntime().ReducedMotion()) {
    // The span the samples cover: from the start of the first sampled frame to now.
    const double span = now - samples_.front().time + samples_.front().frameTime;
    engine::Vec2 sum;
    for (const Sample& sample : samples_) sum += sample.delta;
    if (span > 0.0) velocity_ = sum / static_cast<float>(span);
  }
  samples_.clear();
  gliding_ = true;
}

void MapInertia::Nudged() {
  // A finger holding the map stops it when it lets go.
  if (held_) return;
  moved_ = true;
  gliding_ = true;
  velocity_ = {};
  samples_.clear();
}

void MapInertia::DropOldSamples(double now) {
  while (!samples_.empty() && samples_.front().time < now - velocityWindow) samples_.pop_front();
}

void MapInertia::Update() {
  if (held_ || !gliding_) return;
  const auto dt = static_cast<float>(GetRuntime().DeltaTime());
  if (velocity_.Length() >= stopSpeed && map != nullptr) {
    map->PanBy(velocity_ * dt);
    // The exponent is the frame's time, so the decay per second does not depend on the frame rate.
    velocity_ = velocity_ * std::pow(decelerationRate, dt);
  }
  if (velocity_.Length() < stopSpeed) Stop();
}

void MapInertia::Stop() {
  gliding_ = false;
  moved_ = false;
  velocity_ = {};
  onMapStopped.Invoke();
}

void MapInertia::OnDisable() {
  // A hidden map neither glides nor raises a stop later on.
  held_ = false;
  moved_ = false;
  gliding_ = false;
  velocity_ = {};
  samples_.clear();
}

}  // namespace mapview
