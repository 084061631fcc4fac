// A screen template: the authored factory of one screen. Building it gives a detached root node that
// carries the screen's engine::Canvas (its sort order is the template's draw order) and its Menu
// behaviour, with the authored values and the children already set. The manager adds the root
// under its own node, which runs the screen's creation and show hooks.
//
// Screens are told apart by their concrete class, so a template records the class it builds.
// Most templates are written with Of<T>:
//
//   MenuTemplate DockListTemplate(const Links& links) {
//     return MenuTemplate::Of<ListOfDocksMenu>("ListOfDocksMenu", 10,
//         [&links](engine::Node& root, ListOfDocksMenu& menu) {
//           root.Stretch();
//           menu.resetMenuStackOnStart = false;
//           menu.dockMenu = &links.dockMenu;
//           ... children and their widgets ...
//         });
//   }
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <utility>

#include "engine/links.h"
#include "engine/node.h"
#include "engine/widgets.h"

namespace navigation {

struct MenuTemplate {
  using Build = std::function<std::unique_ptr<engine::Node>(engine::Runtime&)>;

  std::string name;
  std::type_index menuClass;
  Build build;

  // A template whose root is named after it and carries a Canvas with the sort order and a T;
  // author then sets T's values and builds the rest of the subtree. T's required links are checked
  // then (engine/links.h): building raises MissingReferenceError naming the ones author left unset.
  template <class T>
  static MenuTemplate Of(std::string name, int sortOrder, std::function<void(engine::Node&, T&)> author = {}) {
    Build build = [name, sortOrder, author = std::move(author)](engine::Runtime& runtime) {
      auto root = engine::Node::Create(runtime, name);
      root->AddComponent<engine::Canvas>().SetSortOrder(sortOrder);
      T& menu = root->AddComponent<T>();
      if (author) author(*root, menu);
      engine::VerifyLinks(menu, name);
      return root;
    };
    return MenuTemplate{std::move(name), typeid(T), std::move(build)};
  }
};

}  // namespace navigation
