// The template of a row view, chip or pointer: a factory of a detached node subtree that carries the
// behaviour T on its root, with the authored look and values already set. Screens keep one per kind
// of row and instantiate it on every rebuild; copies share the same factory.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/errors.h"
#include "engine/links.h"
#include "engine/node.h"

namespace screens {

template <class T>
class Prefab {
 public:
  using Build = std::function<std::unique_ptr<engine::Node>(engine::Runtime&)>;

  Prefab() = default;
  explicit Prefab(Build build) : build_(std::move(build)) {}

  [[nodiscard]] bool IsSet() const { return static_cast<bool>(build_); }

  // Builds a new instance as the parent's last child (its creation hooks run there) and returns its
  // behaviour. An empty template, one whose root lacks a T, or one that leaves a link of T unset
  // (engine/links.h) is a fault of the screen's authoring: nothing is added then.
  T& Instantiate(engine::Node& parent) const {
    if (!build_) throw engine::MissingReferenceError("A template under " + parent.Name() + " is not set");
    std::unique_ptr<engine::Node> root = build_(parent.GetRuntime());
    T* behaviour = root->template GetComponent<T>();
    if (behaviour == nullptr) {
      throw engine::MissingReferenceError("The template " + root->Name() + " has no behaviour of its kind");
    }
    engine::VerifyLinks(*behaviour, root->Name());
    parent.AddChild(std::move(root));
    return *behaviour;
  }

 private:
  Build build_;
};

// Calls clear on each instance from the last to the first, as screens empty their lists. Thousands
// of rows lie far apart in memory, each long out of the caches: the next ones' is asked for ahead.
template <class T, class Clear>
void ClearLastToFirst(const std::vector<T*>& instances, const Clear& clear) {
  std::vector<engine::Node*> nodes;
  nodes.reserve(instances.size());
  for (auto instance = instances.rbegin(); instance != instances.rend(); ++instance) {
    nodes.push_back(&(*instance)->GetNode());
  }
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    engine::Node::WarmUpAhead(nodes, i);
    clear(*instances[nodes.size() - 1 - i]);
  }
}

}  // namespace screens
