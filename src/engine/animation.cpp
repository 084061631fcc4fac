/*
 * Plays clips on a node: Play applies the first frame and fires the events at time 0, then Update
 * drives Advance, which moves the clock, samples the tracks and fires the events it passes.
 * SampleKeys works out a track's value and Apply writes it to the target node. Events run
 * callbacks that can start another clip, so the order in which current_ changes and events fire
 * matters.
 */
#include "engine/animation.h"

#include <algorithm>

#include "engine/node.h"
#include "engine/runtime.h"
#include "engine/widgets.h"

namespace engine {
namespace {

// The keys must be in rising time order. Before the first key and after the last their values are
// held; between two keys the value is linear: 0 at 0 s and 1 at 2 s give 0.25 at 0.5 s.
float SampleKeys(const std::vector<Keyframe>& keys, float time) {
  if (keys.empty()) return 0.0F;
  if (time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  for (size_t i = 1; i < keys.size(); ++i) {
    if (time <= keys[i].time) {
      const Keyframe& a = keys[i - 1];
      const Keyframe& b = keys[i];
      const float span = b.time - a.time;
      const float t = span > 0 ? (time - a.time) / span : 1.0F;
      return a.value + (b.value - a.value) * t;
    }
  }
  return keys.back().value;
}

void Apply(Node& target, ClipProperty property, float value) {
  switch (property) {
    case ClipProperty::GroupAlpha:
    case ClipProperty::GroupInteractable:
    case ClipProperty::GroupBlocksRaycasts: {
      auto* group = target.GetComponent<CanvasGroup>();
      if (group == nullptr) return;
      // The two switches below flip at 0.5, so a track running from 0 to 1 over one second turns
      // its switch on halfway through.
      if (property == ClipProperty::GroupAlpha) group->alpha = std::clamp(value, 0.0F, 1.0F);
      if (property == ClipProperty::GroupInteractable) group->interactable = value >= 0.5F;
      if (property == ClipProperty::GroupBlocksRaycasts) group->blocksRaycasts = value >= 0.5F;
      return;
    }
    case ClipProperty::ScaleX: target.SetLocalScale({value, target.LocalScale().y}); return;
    case ClipProperty::ScaleY: target.SetLocalScale({target.LocalScale().x, value}); return;
    case ClipProperty::PositionX: target.SetAnchoredPosition({value, target.AnchoredPosition().y}); return;
    case ClipProperty::PositionY: target.SetAnchoredPosition({target.AnchoredPosition().x, value}); return;
    case ClipProperty::GraphicAlpha:
      if (auto* graphic = target.GetComponent<Graphic>()) graphic->SetColor(graphic->GetColor().WithAlpha(value));
      return;
  }
}

}  // namespace

AnimationClip& AnimationClip::Track(ClipProperty property, std::vector<Keyframe> keys, std::string path) {
  tracks.push_back({std::move(path), property, std::move(keys)});
  return *this;
}

// Advance stops at the clip's length, so an event timed after it is not reached.
AnimationClip& AnimationClip::Call(float time, std::string function) {
  events.push_back({time, std::move(function)});
  return *this;
}

void Animation::AddClip(AnimationClip clip) {
  const std::string name = clip.name;
  // The assignment below overwrites the stored clip in place, and current_ points into the map; a
  // playing clip of that name is stopped rather than continued with new contents at the old time.
  if (current_ != nullptr && current_->name == name) current_ = nullptr;
  clips_[name] = std::move(clip);
}

const AnimationClip* Animation::GetClip(const std::string& name) const {
  const auto it = clips_.find(name);
  return it == clips_.end() ? nullptr : &it->second;
}

AnimationClip& AnimationClip::Looping() {
  loop = true;
  return *this;
}

bool Animation::Play(const std::string& name) {
  const AnimationClip* clip = GetClip(name);
  if (clip == nullptr) return false;
  current_ = clip;
  time_ = 0.0F;
  Sample(*clip, 0.0F);
  FireEvents(*clip, 0.0F, 0.0F, true);
  // A clip without length ends here, unless an event at time 0 has already played another one.
  if (current_ == clip && clip->length <= 0.0F) current_ = nullptr;
  return true;
}

void Animation::Stop() { current_ = nullptr; }

bool Animation::IsPlaying(const std::string& name) const { return current_ != nullptr && current_->name == name; }

void Animation::SetFunction(const std::string& function, std::function<void()> fn) { functions_[function] = std::move(fn); }

void Animation::Update() { Advance(static_cast<float>(GetRuntime().DeltaTime())); }

void Animation::Advance(float seconds) {
  const AnimationClip* clip = current_;
  if (clip == nullptr) return;
  // On a looping clip of 1 s at 0.9 s, a step of 0.25 s fires the events up to 1 s, then those at
  // 0, and leaves the clock at 0.15 s.
  float from = time_;
  float remaining = seconds;
  // A looping clip may wrap more than once in a long frame; each pass fires its events.
  while (clip->loop && clip->length > 0.0F && from + remaining >= clip->length) {
    FireEvents(*clip, from, clip->length, false);
    remaining -= clip->length - from;
    from = 0.0F;
    if (current_ != clip) return;  // an event played another clip
    FireEvents(*clip, 0.0F, 0.0F, true);
  }
  time_ = std::min(from + remaining, clip->length);
  Sample(*clip, time_);
  // Cleared before the last events fire, so a clip that one of them plays is not wiped out.
  if (time_ >= clip->length && !clip->loop) current_ = nullptr;
  FireEvents(*clip, from, time_, false);
}

void Animation::Sample(const AnimationClip& clip, float time) {
  for (const ClipTrack& track : clip.tracks) {
    Node* target = track.path.empty() ? &GetNode() : GetNode().Find(track.path);
    if (target != nullptr) Apply(*target, track.property, SampleKeys(track.keys, time));
  }
}

void Animation::FireEvents(const AnimationClip& clip, float from, float to, bool includeFrom) {
  for (const ClipEvent& event : clip.events) {
    // The start is normally left out because the step before fired it; includeFrom lets in events
    // at exactly 0 when a pass begins.
    const bool inside = includeFrom ? event.time <= to && event.time >= from : event.time > from && event.time <= to;
    if (!inside) continue;
    const auto it = functions_.find(event.function);
    if (it != functions_.end()) {
      // A copy, so the callback can replace its own entry through SetFunction while it runs.
      const auto fn = it->second;
      GetRuntime().Guard(fn);
    }
  }
}

}  // namespace engine
