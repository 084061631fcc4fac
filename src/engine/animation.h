// Animation clips played by name. A clip animates properties of its node or of nodes under it
// (canvas-group alpha, interactivity and touch blocking, scale, position) along key frames, and
// can call named functions at given times; the overlay's "Show" clip, for one, calls
// "End_Animation" at its end. Playing a clip applies its first frame at once.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/component.h"

namespace engine {

enum class ClipProperty {
  GroupAlpha,           // CanvasGroup.alpha
  GroupInteractable,    // CanvasGroup.interactable (values >= 0.5 are true)
  GroupBlocksRaycasts,  // CanvasGroup.blocksRaycasts
  ScaleX,
  ScaleY,
  PositionX,            // anchored position
  PositionY,
  GraphicAlpha,         // alpha of the Image or Text colour
};

struct Keyframe {
  float time = 0.0F;
  float value = 0.0F;
};

struct ClipTrack {
  std::string path;  // child path from the player's node; empty: the node itself
  ClipProperty property = ClipProperty::GroupAlpha;
  std::vector<Keyframe> keys;
};

struct ClipEvent {
  float time = 0.0F;
  std::string function;
};

struct AnimationClip {
  std::string name;
  float length = 0.0F;
  std::vector<ClipTrack> tracks;
  std::vector<ClipEvent> events;
  // A looping clip starts over at its end until it is stopped or another clip plays.
  bool loop = false;

  // Fluent authoring helpers.
  AnimationClip& Track(ClipProperty property, std::vector<Keyframe> keys, std::string path = {});
  AnimationClip& Call(float time, std::string function);
  AnimationClip& Looping();
};

// Plays one clip at a time on its node.
class Animation : public Behaviour {
 public:
  void AddClip(AnimationClip clip);
  [[nodiscard]] const AnimationClip* GetClip(const std::string& name) const;
  // Starts the clip from its beginning at once; false when there is no clip of that name.
  bool Play(const std::string& name);
  void Stop();
  [[nodiscard]] bool IsPlaying() const { return current_ != nullptr; }
  [[nodiscard]] bool IsPlaying(const std::string& name) const;
  // The functions the clips' events call by name.
  void SetFunction(const std::string& function, std::function<void()> fn);
  // Advances the playing clip; the runtime calls it through Update.
  void Advance(float seconds);

 protected:
  void Update() override;
  [[nodiscard]] double UpdateDueIn() const override { return IsPlaying() ? 0.0 : kNever; }

 private:
  void Sample(const AnimationClip& clip, float time);
  void FireEvents(const AnimationClip& clip, float from, float to, bool includeFrom);
  std::map<std::string, AnimationClip> clips_;
  std::map<std::string, std::function<void()>> functions_;
  const AnimationClip* current_ = nullptr;
  float time_ = 0.0F;
};

}  // namespace engine
