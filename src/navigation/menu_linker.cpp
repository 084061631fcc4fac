/*
 * Holds a name and an optional template, which Constructor can supply or replace later; until
 * there is one, Menu throws and names the linker.
 */
#include "navigation/menu_linker.h"

#include <utility>

#include "engine/errors.h"

namespace navigation {

MenuLinker::MenuLinker(std::string name, std::optional<MenuTemplate> menu)
    : name_(std::move(name)), menu_(std::move(menu)) {}

const MenuTemplate& MenuLinker::Menu() const {
  if (!menu_) throw engine::MissingReferenceError("MenuLinker " + name_ + " doesn't have a Menu");
  return *menu_;
}

void MenuLinker::Constructor(MenuTemplate menu) { menu_ = std::move(menu); }

}  // namespace navigation
