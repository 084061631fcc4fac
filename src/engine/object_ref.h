// Observing references to scene objects that know when their object is gone. A node or component
// counts as gone from the moment it is marked for destruction, although it is freed only at the end
// of the frame.
#pragma once

#include <memory>

namespace engine {

// Shared by an object and every reference to it; cleared when the object is destroyed. The shared
// flag is made when the first reference is: most nodes and components never get one, and a list of
// thousands of rows then allocates that much less. Scene objects live on the main thread only.
class LifeToken {
 public:
  LifeToken() = default;
  LifeToken(const LifeToken&) = delete;
  LifeToken& operator=(const LifeToken&) = delete;
  ~LifeToken() { Expire(); }

  void Expire() {
    expired_ = true;
    if (alive_) *alive_ = false;
  }
  [[nodiscard]] std::shared_ptr<const bool> Share() const {
    if (!alive_) alive_ = std::make_shared<bool>(!expired_);
    return alive_;
  }

 private:
  mutable std::shared_ptr<bool> alive_;
  bool expired_ = false;
};

template <class T>
class WeakRef {
 public:
  WeakRef() = default;
  WeakRef(T* object, std::shared_ptr<const bool> alive) : object_(object), alive_(std::move(alive)) {}

  // The object, or nullptr when it was destroyed or never set.
  [[nodiscard]] T* Get() const { return (alive_ && *alive_) ? object_ : nullptr; }
  [[nodiscard]] explicit operator bool() const { return Get() != nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }

  // Whether this refers to the given object, alive or not.
  [[nodiscard]] bool Is(const T* object) const { return object_ == object && object != nullptr; }

 private:
  T* object_ = nullptr;
  std::shared_ptr<const bool> alive_;
};

// Makes a reference to any object that exposes its LifeToken through Life().
template <class T>
WeakRef<T> MakeRef(T* object) {
  if (object == nullptr) return {};
  return WeakRef<T>(object, object->Life().Share());
}

}  // namespace engine
