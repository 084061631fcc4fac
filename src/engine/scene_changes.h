// A count of the changes that may alter what a scene draws or where it takes touches: rectangles,
// the hierarchy and activity, components coming and going or switched, and the looks of graphics.
// Whoever draws or mirrors a scene keeps the count it last saw: the same count means the same scene,
// so a still frame is not walked at all. Pictures' pixels are not counted; they carry versions.
// Scenes are only touched on the main thread, and one count serves every run time of the process
// (another's change costs a walk, never a stale frame). A change is told to its node as well where
// the node is known (Node::SubtreeUnchanged); the others are counted apart, since they may be
// anywhere.
#pragma once

#include <cstdint>

namespace engine {

class SceneChanges {
 public:
  // A change whose node is not told of it.
  static void Note() {
    ++count_;
    ++untold_;
  }
  // A change its node has been told of.
  static void NoteTold() { ++count_; }
  [[nodiscard]] static std::uint64_t Count() { return count_; }
  [[nodiscard]] static std::uint64_t UntoldCount() { return untold_; }

 private:
  static inline std::uint64_t count_ = 1;
  static inline std::uint64_t untold_ = 1;
};

// A plain field of a widget whose changes count: it reads as its value and notes a change when a
// different value is assigned.
template <class T>
class Watched {
 public:
  Watched(T value = T{}) : value_(value) {}  // NOLINT(google-explicit-constructor): a field's initialiser
  Watched& operator=(T value) {
    if (!(value == value_)) {
      value_ = value;
      SceneChanges::Note();
    }
    return *this;
  }
  operator T() const { return value_; }  // NOLINT(google-explicit-constructor): reads as the field

 private:
  T value_;
};

}  // namespace engine
